/*
 * Runs the simulator's command line as a user would and checks the exit code, standard output and
 * standard error of each run. Each test makes its own scratch data directory and passes it with
 * --data-dir, so settings last from run to run within a test but do not leak into another. Several
 * tests build on what earlier runs stored, so the order of their steps matters. The codes expected
 * are 2 for a bad command line or value, 1 for a missing key or a store that cannot be opened, and
 * 3 for broken content.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "tests/apps/sim_runner.hpp"

using ab::test::contains;
using ab::test::runSim;
using ab::test::ScratchDir;
using ab::test::SimRun;

namespace {

}  // namespace

TEST(SimOptions, HelpVersionAndBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> inOut;  // each expected in stdout
    std::string inErr;               // expected in stderr
  };
  // The failing rows cover an unknown option, a bad option value, an option without its value, a
  // missing subcommand, a missing key and a type that "set" does not take.
  const Case cases[] = {
      {{"--help"}, 0, {"Usage:", "--data-dir", "--seed", "--version", "settings"}, ""},
      {{"--version"}, 0, {std::string("afterburn-sim ") + AFTERBURN_VERSION + "\n"}, ""},
      {{"--bogus"}, 2, {}, "Usage:"},
      {{"--seed", "abc", "settings", "list"}, 2, {}, "Usage:"},
      {{"--data-dir"}, 2, {}, "Usage:"},
      {{"settings"}, 2, {}, "Usage:"},
      {{"settings", "get"}, 2, {}, "Usage:"},
      {{"settings", "set", "k", "bool", "1"}, 2, {}, "Usage:"},
  };
  ScratchDir data;
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // Each run gets a data dir of its own; options that fail stop before it is used.
    if (args[0] != "--data-dir") args.insert(args.begin(), {"--data-dir", data.path()});
    SimRun r = runSim(args);
    // Names the row by its first two arguments, since the checks below are shared by all the rows.
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : std::string()));
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    for (const std::string& part : c.inOut) EXPECT_TRUE(contains(r.out, part)) << part << " in " << r.out;
    EXPECT_TRUE(contains(r.err, c.inErr)) << r.err;
    // On failure the usage text goes to standard error, while --help prints it to standard output.
    // A script reading the output thus never takes an error for a result.
    if (c.exitCode != 0) {
      EXPECT_EQ(r.out, "");
    }
  }
}

// NaN passes every comparison-based range check, and a huge duration wraps the step count.
TEST(SimOptions, NumbersMustBeFiniteAndWithinTheirStatedRange) {
  const std::string scenario = std::string(AFTERBURN_SCENARIO_DIR) + "/crate_lands_on_flat_ground.json";
  // The values fail in different ways. At 50 steps a second, 4.3e7 s is 2.15e9 steps, just past
  // the largest signed 32-bit number. 1e400 overflows a double, and 1e39 fits a double but not a
  // float. The others are NaN, infinite, zero, negative or simply too large.
  const std::vector<std::vector<std::string>> cases = {
      {"flight", "--aircraft", "aircraft/kestrel", "--seconds", "1e9"},
      {"flight", "--aircraft", "aircraft/kestrel", "--seconds", "4.3e7"},
      {"flight", "--aircraft", "aircraft/kestrel", "--seconds", "1e308"},
      {"flight", "--aircraft", "aircraft/kestrel", "--seconds", "1e400"},
      {"flight", "--aircraft", "aircraft/kestrel", "--seconds", "nan"},
      {"flight", "--aircraft", "aircraft/kestrel", "--seconds", "0"},
      {"flight", "--aircraft", "aircraft/kestrel", "--throttle", "nan"},
      {"flight", "--aircraft", "aircraft/kestrel", "--flap", "-nan"},
      {"flight", "--aircraft", "aircraft/kestrel", "--alt", "inf"},
      {"flight", "--aircraft", "aircraft/kestrel", "--speed", "-1"},
      {"flight", "--aircraft", "aircraft/kestrel", "--heading", "1e39"},
      {"flight", "--body", "test/missile_body", "--seconds", "nan"},
      {"battle", "--pilots", "1025"},
      {"battle", "--lives", "1000001"},
      {"run", scenario, "--seconds", "1e300"},
      {"run", scenario, "--seconds", "nan"},
      {"run", scenario, "--seconds", "-1"},
  };
  ScratchDir data;
  for (std::vector<std::string> args : cases) {
    // Each case must end with the option under test and its value, because the option is found by
    // its place from the end.
    const std::string option = args[args.size() - 2];
    SCOPED_TRACE(args[0] + " " + option + " " + args.back());
    args.insert(args.begin(), {"--data-dir", data.path()});
    SimRun r = runSim(args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_TRUE(contains(r.err, option)) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // Half a second over 24 * 60 * 60 = 86400, so a limit checked on whole seconds alone would let
  // it through.
  SimRun longest = runSim({"--data-dir", data.path(), "run", scenario, "--seconds", "86400.5"});
  EXPECT_EQ(longest.exitCode, 2) << "the stated maximum is a day of scene time";
}

TEST(SimSettings, SetListGetDeleteResetEndToEnd) {
  ScratchDir data, other;
  auto settings = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", data.path(), "--seed", "42", "settings"});
    return runSim(args);
  };

  for (auto args : std::vector<std::vector<std::string>>{{"set", "player_name", "string", "Player# 1400000"},
                                                          {"set", "mouse_sensitivity", "float", "0.1"},
                                                          {"set", "max_player", "int", "-32"},
                                                          {"set", "lang", "string", "en"},
                                                          {"set", "lang", "int", "+1"}}) {
    SimRun r = settings(args);
    // Setting lang a second time must succeed although its type changes from string to int; the
    // new value replaces the old one.
    EXPECT_EQ(r.exitCode, 0) << args[1] << ": " << r.err;
  }
  EXPECT_TRUE(std::filesystem::exists(data.path() + "/settings.db"));

  SimRun list = settings({"list"});
  EXPECT_EQ(list.exitCode, 0);
  // Rows come in key order, not in the order they were set, and lang appears once. "+1" is stored
  // as the number 1, and 0.1 shows the nine digits that identify a float exactly.
  EXPECT_EQ(list.out,
            "lang\tint\t1\n"
            "max_player\tint\t-32\n"
            "mouse_sensitivity\tfloat\t0.100000001\n"
            "player_name\tstring\tPlayer# 1400000\n");

  EXPECT_EQ(settings({"get", "mouse_sensitivity"}).out, "0.100000001\n");
  EXPECT_EQ(settings({"get", "player_name"}).out, "Player# 1400000\n");
  // A key that was never set is an error with its own code, so a script can tell it from an empty
  // value.
  SimRun missing = settings({"get", "money"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(contains(missing.err, "money"));

  // Bad numbers are refused and leave the old value in place.
  for (auto args : std::vector<std::vector<std::string>>{{"set", "max_player", "int", "12x"},
                                                          {"set", "max_player", "int", "99999999999"},
                                                          {"set", "max_player", "int", ""},
                                                          {"set", "max_player", "float", "fast"},
                                                          {"set", "max_player", "float", "nan"}}) {
    // The refused values have trailing text, exceed a 32-bit integer, are empty, are not a number,
    // or are NaN.
    SimRun r = settings(args);
    EXPECT_EQ(r.exitCode, 2) << args[3];
    EXPECT_TRUE(contains(r.err, args[3])) << r.err;
  }
  EXPECT_EQ(settings({"get", "max_player"}).out, "-32\n");

  EXPECT_EQ(settings({"delete", "lang"}).exitCode, 0);
  // The first delete removed the row, so the second finds nothing and says so through its exit
  // code.
  EXPECT_EQ(settings({"delete", "lang"}).exitCode, 1);
  EXPECT_FALSE(contains(settings({"list"}).out, "lang"));

  EXPECT_EQ(runSim({"--data-dir", other.path(), "settings", "list"}).out, "");  // another dir, another store

  EXPECT_EQ(settings({"reset"}).exitCode, 0);
  list = settings({"list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, "");
}

TEST(SimSettings, AnUnusableDataDirIsAnErrorNotASilentSuccess) {
  ScratchDir scratch;
  // A regular file stands where a parent directory is needed, so the data directory cannot be
  // created, whatever rights the test runs with.
  const std::string blocker = scratch.path() + "/not-a-dir";
  { std::ofstream(blocker) << "x"; }
  for (auto args : std::vector<std::vector<std::string>>{{"set", "k", "int", "1"}, {"list"}}) {
    // Three arguments go in front, so args[3] is the subcommand. Reading with "list" must fail
    // just as writing with "set" does.
    args.insert(args.begin(), {"--data-dir", blocker + "/data", "settings"});
    SimRun r = runSim(args);
    EXPECT_EQ(r.exitCode, 1) << args[3];
    EXPECT_TRUE(contains(r.err, "cannot open")) << r.err;
  }
}

TEST(SimSettings, WorkWhileTheContentIsBroken) {
  ScratchDir data, content;
  { std::ofstream(content.path() + "/broken.json") << "{\"template\": "; }
  auto settings = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", data.path(), "--content", content.path(), "settings"});
    return runSim(args);
  };
  // The steps share one store and run in order, each with the whole output expected from it.
  // Commands that change the store print nothing.
  const std::vector<std::pair<std::vector<std::string>, std::string>> steps = {
      {{"set", "money", "float", "1500"}, ""},
      {{"get", "money"}, "1500\n"},
      {{"list"}, "money\tfloat\t1500\n"},
      {{"reset"}, ""},
      {{"list"}, ""},
  };
  for (const auto& [args, out] : steps) {
    SimRun r = settings(args);
    // If the settings commands loaded the content, they would stop with 3 here, as the text
    // command does at the end.
    EXPECT_EQ(r.exitCode, 0) << args[0] << ": " << r.err;
    EXPECT_EQ(r.out, out) << args[0];
  }
  // The content itself is still refused by the commands that need it.
  EXPECT_EQ(runSim({"--data-dir", data.path(), "--content", content.path(), "text", "ui_own"}).exitCode, 3);
}

TEST(SimSettings, AChangeThatNeverReachesTheDiskFailsTheCommand) {
  ScratchDir data;
  const std::string db = data.path() + "/settings.db";
  // Creates the database and its table, and leaves a row for the later update, delete and reset to
  // act on.
  ASSERT_EQ(runSim({"--data-dir", data.path(), "settings", "set", "money", "float", "900"}).exitCode, 0);
  sqlite3* conn = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &conn), SQLITE_OK);
  // Triggers are kept in the database file, so the runs below meet them too. All three kinds are
  // needed because the commands change an existing key, add a new one and remove rows.
  for (const char* when : {"INSERT", "UPDATE", "DELETE"}) {
    const std::string sql = std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when +
                            " ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END";
    ASSERT_EQ(sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Closed before the simulator runs, so that the refusals come from the triggers and not from
  // this connection.
  sqlite3_close(conn);

  for (std::vector<std::string> args : {std::vector<std::string>{"set", "money", "float", "1"},
                                        {"set", "player_name", "string", "x"}, {"delete", "money"}, {"reset"}}) {
    args.insert(args.begin(), {"--data-dir", data.path(), "settings"});
    SimRun r = runSim(args);
    // Only failure is required here, not a particular code; the message tells that the change was
    // not saved.
    EXPECT_NE(r.exitCode, 0) << args[3];
    EXPECT_TRUE(contains(r.err, "not saved")) << r.err;
  }
  // Reading fires no trigger, so the first value must still be there after the refused set, delete
  // and reset.
  EXPECT_EQ(runSim({"--data-dir", data.path(), "settings", "get", "money"}).out, "900\n");
}
