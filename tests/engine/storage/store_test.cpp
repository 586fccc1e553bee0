#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>

#include "engine/storage/store.hpp"
#include "tests/engine/storage/store_test_util.hpp"

using namespace ab;
using ab::test::TempDir;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> keysOf(const Store& s) {
  std::vector<std::string> keys;
  for (const StoredEntry& e : s.entries()) keys.push_back(e.key);
  return keys;
}

}  // namespace

TEST(StoreFile, ValuesSurviveReopeningWithTheirTypes) {
  TempDir dir;
  // Keys reach SQL only as bound parameters, so this is just an odd name.
  const std::string oddKey = "x'); DROP TABLE settings; --";
  {
    auto s = Store::open(dir.path());
    ASSERT_TRUE(s->onDisk());
    s->setInt("max_player", -16);
    s->setFloat("bgm_volume", 0.12f);
    s->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s->setString("player_name", "飞行员 #7\twith tab");
    s->setString("empty", "");
    s->setInt(oddKey, 3);
    s->setInt("gone", 1);
    s->remove("gone");
  }
  auto s = Store::open(dir.path());
  EXPECT_FALSE(s->recoveredFromDamage());
  EXPECT_EQ(s->getInt("max_player"), -16);
  EXPECT_EQ(s->getFloat("bgm_volume"), 0.12f);
  EXPECT_TRUE(std::isnan(s->getFloat("nan")));
  EXPECT_EQ(s->getString("player_name"), "飞行员 #7\twith tab");
  EXPECT_EQ(s->getInt(oddKey), 3);
  EXPECT_TRUE(s->has("empty"));
  EXPECT_FALSE(s->has("gone"));
  EXPECT_EQ(keysOf(*s), (std::vector<std::string>{"bgm_volume", "empty", "max_player", "nan", "player_name", oddKey}));
  std::vector<StoredEntry> e = s->entries();
  EXPECT_EQ(e[0].type, StoredType::Float);
  EXPECT_EQ(e[1].type, StoredType::String);
  EXPECT_EQ(e[2].type, StoredType::Int);

  s->removeAll();
  s.reset();
  EXPECT_TRUE(Store::open(dir.path())->entries().empty());
}

TEST(StoreFile, WritesSurviveTheWriterBeingKilled) {
  TempDir dir;
  int status = ab::test::inChild([&] {
    auto s = Store::open(dir.path());
    s->setInt("money", 1500);
    s->setFloat("global_volume", 0.5f);
    s->setString("loadout", "0,1|2,3");
    s->setInt("money", 2500);
    std::raise(SIGKILL);  // no destructor, no checkpoint: only what each write committed
    return 1;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  auto s = Store::open(dir.path());
  EXPECT_FALSE(s->recoveredFromDamage());
  EXPECT_EQ(s->getInt("money"), 2500);
  EXPECT_EQ(s->getFloat("global_volume"), 0.5f);
  EXPECT_EQ(s->getString("loadout"), "0,1|2,3");
}

TEST(StoreFile, OnlyChangedValuesReachTheDisk) {
  TempDir dir;
  auto store = Store::open(dir.path());
  ASSERT_TRUE(store->onDisk());
  const std::string wal = dir.file("settings.db-wal");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Step {
    const char* what;
    std::function<void(Store&)> op;
    bool writes;
  };
  const Step steps[] = {
      {"new int", [](Store& s) { s.setInt("k", 5); }, true},
      {"same int", [](Store& s) { s.setInt("k", 5); }, false},
      {"same number as a float", [](Store& s) { s.setFloat("k", 5); }, true},
      {"same float", [](Store& s) { s.setFloat("k", 5); }, false},
      {"zero", [](Store& s) { s.setFloat("z", 0.0f); }, true},
      {"minus zero", [](Store& s) { s.setFloat("z", -0.0f); }, true},
      {"NaN", [&](Store& s) { s.setFloat("n", nan); }, true},
      {"NaN again", [&](Store& s) { s.setFloat("n", nan); }, false},
      {"new empty string", [](Store& s) { s.setString("s", ""); }, true},
      {"same empty string", [](Store& s) { s.setString("s", ""); }, false},
      {"remove a missing key", [](Store& s) { s.remove("nope"); }, false},
      {"remove", [](Store& s) { s.remove("s"); }, true},
      {"remove all", [](Store& s) { s.removeAll(); }, true},
      {"remove all of nothing", [](Store& s) { s.removeAll(); }, false},
  };
  for (const Step& step : steps) {
    const uint64_t writesBefore = store->diskWrites();
    std::error_code ec;
    const uintmax_t walBefore = fs::file_size(wal, ec);
    step.op(*store);
    EXPECT_EQ(store->diskWrites() - writesBefore, step.writes ? 1u : 0u) << step.what;
    // Every commit appends to the WAL: its size shows the disk work the counter claims.
    EXPECT_EQ(fs::file_size(wal, ec) != walBefore, step.writes) << step.what;
  }
}

TEST(Store, MissingKeysAndOtherTypesReadAsTheDefault) {
  auto s = Store::inMemory();
  EXPECT_EQ(s->getInt("missing"), 0);
  EXPECT_EQ(s->getFloat("missing"), 0.0f);
  EXPECT_EQ(s->getString("missing"), "");
  EXPECT_FALSE(s->has("missing"));
  EXPECT_FALSE(s->entry("missing"));

  s->setInt("i", 7);
  s->setFloat("f", 2.5f);
  s->setString("str", "9");
  EXPECT_EQ(s->getFloat("i"), 0.0f);
  EXPECT_EQ(s->getString("i"), "");
  EXPECT_EQ(s->getInt("f"), 0);
  EXPECT_EQ(s->getInt("str"), 0);  // text is not parsed
  EXPECT_EQ(s->getFloat("str", 1.5f), 1.5f);
  EXPECT_TRUE(s->has("f"));

  s->setString("i", "now text");
  EXPECT_EQ(s->getInt("i"), 0);
  EXPECT_EQ(s->getString("i"), "now text");
  EXPECT_EQ(s->entry("i")->type, StoredType::String);
  EXPECT_EQ(s->diskWrites(), 0u);
}

TEST(StoreRecovery, ADamagedFileIsMovedAsideAndReplaced) {
  struct Damage {
    const char* what;
    std::function<std::string(const TempDir&)> bytes;
  };
  const Damage cases[] = {
      {"random bytes",
       [](const TempDir&) {
         std::mt19937 rng(7);
         std::string s(8192, '\0');
         for (char& c : s) c = char(rng());
         return s;
       }},
      {"a real database cut in half",
       [](const TempDir& dir) {
         {
           auto s = Store::open(dir.path());
           for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), std::string(100, 'v'));
         }
         std::string whole = ab::test::readFile(dir.file("settings.db"));
         return whole.substr(0, whole.size() / 2);
       }},
      {"an empty file", [](const TempDir&) { return std::string(); }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    TempDir dir;
    const std::string damaged = d.bytes(dir);
    ab::test::writeFile(dir.file("settings.db"), damaged);

    ab::test::LogCapture log;
    auto s = Store::open(dir.path());
    EXPECT_TRUE(s->recoveredFromDamage());
    EXPECT_TRUE(s->onDisk());
    EXPECT_TRUE(s->entries().empty());
    EXPECT_TRUE(log.has(log::Level::Warn, {dir.file("settings.db"), "settings.db.broken-"}));

    std::string aside;
    for (const std::string& name : ab::test::filesIn(dir.path()))
      if (name.rfind("settings.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        aside = name;
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ab::test::readFile(dir.file(aside)), damaged);  // kept as it was, for a look later

    s->setInt("after", 1);
    s.reset();
    auto again = Store::open(dir.path());
    EXPECT_FALSE(again->recoveredFromDamage());
    EXPECT_EQ(again->getInt("after"), 1);
  }
}

TEST(StoreDataDir, ADirThatCannotBeCreatedFallsBackToMemory) {
  TempDir dir;
  ab::test::writeFile(dir.file("plain"), "x");
  ab::test::LogCapture log;
  auto s = Store::open(dir.file("plain") + "/data");
  EXPECT_FALSE(s->onDisk());
  EXPECT_FALSE(s->recoveredFromDamage());
  EXPECT_TRUE(log.has(log::Level::Error, {dir.file("plain")}));
  s->setInt("k", 3);
  EXPECT_EQ(s->getInt("k"), 3);
  EXPECT_EQ(s->diskWrites(), 0u);
}

TEST(StoreDataDir, AReadOnlyDirKeepsItsFileAndFallsBackToMemory) {
  TempDir base;
  const std::string ro = base.file("ro");
  Store::open(ro)->setInt("money", 900);
  ASSERT_EQ(chmod(base.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(ro.c_str(), 0555), 0);

  // Root writes anywhere: the child gives up root so the permissions mean something.
  constexpr uid_t kNobody = 65534;
  int status = ab::test::inChild([&] {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 10;
    ab::test::LogCapture log;
    auto s = Store::open(ro);
    if (s->onDisk()) return 11;
    if (s->recoveredFromDamage()) return 12;
    if (!log.has(log::Level::Error, {ro + "/settings.db"})) return 13;
    s->setInt("money", 1);
    return s->getInt("money") == 1 ? 0 : 14;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  ASSERT_EQ(chmod(ro.c_str(), 0755), 0);
  EXPECT_EQ(ab::test::filesIn(ro), std::vector<std::string>{"settings.db"});
  EXPECT_EQ(Store::open(ro)->getInt("money"), 900);
}
