/*
 * Checks the key-value store in memory and on a real SQLite file: what survives a reopen or a
 * killed writer, which changes cost a disk write, and how damaged, read-only or refusing files are
 * handled. The usual path is to write through one store, let it close, alter the file or its
 * permissions from outside, then open another and compare values, logs and files. Work that must
 * die by a signal or give up root runs in a child, whose wait status carries the outcome back. Log
 * captures start just before the open or write under test, which keeps earlier messages out of the
 * counts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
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

// Keeps the order entries() returns, so comparing the result with a list checks the sorting by key
// as well as the contents.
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
    // The inner scope destroys this store before the next open, so the values checked below come
    // from the file and not from this object's memory.
    auto s = Store::open(dir.path());
    ASSERT_TRUE(s->onDisk());
    s->setInt("max_player", -16);
    s->setFloat("bgm_volume", 0.12f);
    // SQLite turns a NaN bound as a double into NULL, so getting one back after a reopen needs
    // handling of its own. The check uses isnan because a NaN never equals itself.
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
  // Closing first makes the next open read the file, which shows that the removal reached the disk
  // and not just memory.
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
    // Writing the same key twice shows that the later commit wins when the log left by the killed
    // process is read back: 2500, not 1500.
    s->setInt("money", 2500);
    std::raise(SIGKILL);  // no destructor, no checkpoint: only what each write committed
    return 1;
  });
  // Makes sure the child really died of the kill. Had it got as far as returning 1, its destructor
  // would have closed the store and the test would prove nothing.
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
  // One store stays open through the whole table, and each step builds on what the earlier ones
  // left: "same int" writes nothing only because "new int" has just stored 5. Reordering the steps
  // changes the expected writes.
  auto store = Store::open(dir.path());
  ASSERT_TRUE(store->onDisk());
  const std::string wal = dir.file("settings.db-wal");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Step {
    const char* what;
    std::function<void(Store&)> op;
    bool writes;
  };
  // Sameness here means the same type and the same bits, which == on floats would get wrong both
  // ways: 0.0f == -0.0f although the sign differs, so that step must write, while NaN != NaN
  // although nothing changed, so that step must not. Int 5 and float 5 differ by type.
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
    // With an error code, file_size returns the largest uintmax_t for a missing file instead of
    // throwing, so the comparison below still works if there is no WAL yet.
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
  // There is no conversion between number types either: 2.5 reads as the int default 0, not as a
  // truncated 2.
  EXPECT_EQ(s->getInt("f"), 0);
  EXPECT_EQ(s->getInt("str"), 0);  // text is not parsed
  EXPECT_EQ(s->getFloat("str", 1.5f), 1.5f);
  EXPECT_TRUE(s->has("f"));

  // A key holds one value of one type, so setting text over the int replaces it, and the int
  // getter falls back to its default from then on.
  s->setString("i", "now text");
  EXPECT_EQ(s->getInt("i"), 0);
  EXPECT_EQ(s->getString("i"), "now text");
  EXPECT_EQ(s->entry("i")->type, StoredType::String);
  EXPECT_EQ(s->diskWrites(), 0u);
}

TEST(StoreFile, ValuesOfAnotherKindThanTheirTypeAreSkippedByNameAndTheRestRead) {
  TempDir dir;
  {
    // This first open creates the settings table that the raw INSERTs below need, and a good row
    // that must still be read beside the bad ones.
    auto s = Store::open(dir.path());
    s->setInt("money", 900);
  }
  struct Row {
    const char* key;
    const char* row;  // type, value as SQL
    bool read;
  };
  // A row is skipped when its type cannot hold its value, not merely when SQLite stored it as
  // another kind: the integer 3 and the text '0.25' are both good floats, but 2.5 is no int.
  // -2147483648 is the lowest 32-bit int and must pass the range check.
  const Row rows[] = {
      {"big", "'int', 99999999999999", false},  // its low 32 bits would read as 276447231
      {"negative", "'int', -2147483648", true},
      {"text_int", "'int', 'abc'", false},
      {"real_int", "'int', 2.5", false},
      {"huge_float", "'float', 1e300", false},  // no float holds it
      {"whole_float", "'float', 3", true},
      {"text_float", "'float', '0.25'", true},
      {"word_float", "'float', 'loud'", false},
      {"blob_float", "'float', x'01'", false},
  };
  std::string sql;
  for (const Row& r : rows) sql += std::string("INSERT INTO settings VALUES ('") + r.key + "', " + r.row + ");";
  ASSERT_EQ(ab::test::execSql(dir.file("settings.db"), sql), "");

  ab::test::LogCapture log;
  auto s = Store::open(dir.path());
  EXPECT_FALSE(s->recoveredFromDamage());
  EXPECT_FALSE(s->readOnly());
  EXPECT_EQ(s->getInt("money"), 900);
  for (const Row& r : rows) {
    EXPECT_EQ(s->has(r.key), r.read) << r.key;
    // Compares both ways: a skipped row must be warned about with the file and its quoted key, and
    // a row that was read must not be.
    EXPECT_EQ(log.has(log::Level::Warn, {dir.file("settings.db"), std::string("\"") + r.key + "\""}), !r.read) << r.key;
  }
  EXPECT_EQ(s->getInt("negative"), -2147483648);
  EXPECT_EQ(s->getFloat("whole_float"), 3.0f);
  EXPECT_EQ(s->getFloat("text_float"), 0.25f);
  // A skipped key takes a good value again.
  EXPECT_TRUE(s->setInt("big", 5));
  s.reset();
  EXPECT_EQ(Store::open(dir.path())->getInt("big"), 5);
}

TEST(StoreRecovery, ADamagedFileIsMovedAsideAndReplaced) {
  struct Damage {
    const char* what;
    // Returns the full contents to put in settings.db. It may build a real database in the
    // directory first, which the caller then overwrites with the damaged bytes.
    std::function<std::string(const TempDir&)> bytes;
  };
  const Damage cases[] = {
      {"random bytes",
       [](const TempDir&) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string s(8192, '\0');
         for (char& c : s) c = char(rng());
         return s;
       }},
      {"a real database cut in half",
       [](const TempDir& dir) {
         {
           auto s = Store::open(dir.path());
           // 400 values of 100 characters make over 40,000 bytes, so the half that is kept still
           // starts with a good SQLite header but lacks many of the pages the database refers to.
           for (int i = 0; i < 400; ++i) s->setString("key" + std::to_string(i), std::string(100, 'v'));
         }
         std::string whole = ab::test::readFile(dir.file("settings.db"));
         return whole.substr(0, whole.size() / 2);
       }},
      {"one byte", [](const TempDir&) { return std::string("S"); }},
      {"keys out of order, which a quick check passes",
       [](const TempDir& dir) {
         const std::string path = dir.file("settings.db");
         // Without a WAL the rows go into settings.db itself, so reading that one file back gets
         // all of them. An empty string from execSql means the SQL ran without error.
         EXPECT_EQ(ab::test::execSql(path,
                                     "PRAGMA journal_mode=DELETE;"
                                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
                                     " value NOT NULL) WITHOUT ROWID;"
                                     "INSERT INTO settings VALUES ('loadout', 'string', '0,1'), ('money', 'int', 900);"),
                   "");
         std::string bytes = ab::test::readFile(path);
         // The search runs from the end and must hit the stored row. Changing one letter there
         // leaves the page structure whole, so only a check of the key order can notice it.
         const size_t at = bytes.rfind("loadout");
         EXPECT_NE(at, std::string::npos);
         bytes[at] = 'z';  // now sorts after "money", where it is not
         return bytes;
       }},
      {"a rollback-journal database with a damaged page",
       [](const TempDir& dir) {
         const std::string path = dir.file("settings.db");
         EXPECT_EQ(ab::test::execSql(path,
                                     "PRAGMA journal_mode=DELETE; PRAGMA page_size=4096;"
                                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
                                     " value NOT NULL) WITHOUT ROWID;"
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                                     " INSERT INTO settings SELECT 'key' || i, 'string', printf('%.100c', 'v') FROM n;"),
                   "");
         std::string bytes = ab::test::readFile(path);
         // The 400 rows must spread over more than four pages, or the loop below could run past
         // the end of the bytes or miss the table's data. Pages count from 1, so page 3 is bytes
         // 8192 to 12287.
         EXPECT_GT(bytes.size(), 4u * 4096);
         // Page 1 (the header) stays good, so the file still opens as SQLite; page 3 is garbage.
         for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = char(0xA5 ^ (i * 7));
         return bytes;
       }},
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
    EXPECT_FALSE(s->readOnly());
    EXPECT_TRUE(s->entries().empty());
    EXPECT_TRUE(log.has(log::Level::Warn, {dir.file("settings.db"), "damaged", "settings.db.broken-"}));
    // One message in all: the recovery is told once, and replacing the file adds no errors of its
    // own.
    EXPECT_EQ(log.count(log::Level::Warn) + log.count(log::Level::Error), 1u);

    std::string aside;
    // The name goes on after the prefix with a part the test does not know, so it matches the
    // start only. A -wal or -shm moved along with the database is passed over, since the
    // comparison below needs the database itself.
    for (const std::string& name : ab::test::filesIn(dir.path()))
      if (name.rfind("settings.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        aside = name;
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ab::test::readFile(dir.file(aside)), damaged);  // kept as it was, for a look later

    // The replacement must be a working database: it takes a write, and the next open finds it
    // good instead of recovering again.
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
  // A regular file stands where the parent directory should be, so creating "data" fails even for
  // root, which permission bits alone would not stop.
  auto s = Store::open(dir.file("plain") + "/data");
  EXPECT_FALSE(s->onDisk());
  EXPECT_FALSE(s->recoveredFromDamage());
  EXPECT_TRUE(log.has(log::Level::Error, {dir.file("plain")}));
  s->setInt("k", 3);
  EXPECT_EQ(s->getInt("k"), 3);
  EXPECT_EQ(s->diskWrites(), 0u);
}

TEST(StoreRecovery, AnEmptyFileWithoutAWalIsAFreshStore) {
  // What a program killed between creating the file and its first write leaves behind.
  TempDir dir;
  // SQLite takes a file of zero bytes as an empty database, unlike the one-byte file above, which
  // counts as damage. Treating both alike would raise a false alarm here.
  ab::test::writeFile(dir.file("settings.db"), "");
  ab::test::LogCapture log;
  {
    auto s = Store::open(dir.path());
    EXPECT_FALSE(s->recoveredFromDamage());
    EXPECT_TRUE(s->onDisk());
    EXPECT_EQ(log.count(log::Level::Warn) + log.count(log::Level::Error), 0u);
    EXPECT_TRUE(s->setInt("money", 40));
  }
  EXPECT_EQ(Store::open(dir.path())->getInt("money"), 40);
  for (const std::string& name : ab::test::filesIn(dir.path())) EXPECT_EQ(name.find("broken"), std::string::npos) << name;
}

namespace {

constexpr uid_t kNobody = 65534;

// Gives up root, so that file permissions mean something to the child; 0 when done.
int becomeNobody() {
  if (geteuid() != 0) return 0;
  // The group has to go first: once the user id is no longer root's, the process may not change
  // its group.
  return setgid(kNobody) == 0 && setuid(kNobody) == 0 ? 0 : 1;
}

// A store with money 900 whose writer was killed: the value lives in the WAL, next to its -shm.
void leaveAWal(const TempDir& dir) {
  // In a directory that already holds a closed store, this leaves the old value in settings.db and
  // puts 900 in the WAL alone.
  int status = ab::test::inChild([&] {
    auto s = Store::open(dir.path());
    s->setInt("money", 900);
    std::raise(SIGKILL);
    return 1;
  });
  EXPECT_TRUE(WIFSIGNALED(status));
}

}  // namespace

TEST(StoreDataDir, AReadOnlyFileInADirThatCannotBeWrittenIsReadAndKept) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> leave;  // what the last run left in the dir
    int money;                                   // what the store must read
    bool walUnread;                              // the log says the WAL's changes are missing
  };
  const Case cases[] = {
      {"a closed file", [](const TempDir& d) { Store::open(d.path())->setInt("money", 900); }, 900, false},
      {"a killed writer's WAL and -shm", [](const TempDir& d) { leaveAWal(d); }, 900, false},
      {"a killed writer's WAL without its -shm",
       [](const TempDir& d) {
         // The clean close moves 700 into settings.db, then the killed writer leaves 900 in the
         // WAL. Without the -shm, and with no right to create one, the WAL cannot be read, so the
         // store must give 700 and say that changes are missing.
         Store::open(d.path())->setInt("money", 700);
         leaveAWal(d);
         fs::remove(d.file("settings.db-shm"));
       },
       700, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    c.leave(dir);
    const std::vector<std::string> filesBefore = ab::test::filesIn(dir.path());
    for (const std::string& f : filesBefore) ASSERT_EQ(chmod(dir.file(f).c_str(), 0444), 0);
    // Taking write permission from the directory as well stops new files and renames, so SQLite
    // cannot make a -wal or -shm beside the database.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    const std::string before = ab::test::readFile(dir.file("settings.db"));

    // Giving up root cannot be undone, so a child does it and the parent keeps the rights to
    // restore the modes. Each check returns a number of its own, and the exit status tells which
    // one failed.
    int status = ab::test::inChild([&] {
      if (becomeNobody() != 0) return 10;
      ab::test::LogCapture log;
      auto s = Store::open(dir.path());
      if (s->recoveredFromDamage()) return 11;
      if (!s->readOnly() || !s->losesChanges()) return 12;
      if (s->getInt("money") != c.money) return 13;
      // Said once, naming the file; not an error per write later.
      if (log.count(log::Level::Warn) != 1 || log.count(log::Level::Error) != 0) return 14;
      if (!log.has(log::Level::Warn, {dir.file("settings.db"), "cannot be written"})) return 15;
      if (log.has(log::Level::Warn, {"-wal", "cannot be read"}) != c.walUnread) return 16;
      // Both sets must return false because nothing reaches the disk, yet the value changes in
      // memory, as the last check shows by reading 1.
      if (s->setInt("money", 1) || s->setInt("other", 2)) return 17;
      if (log.count(log::Level::Warn) != 1 || log.count(log::Level::Error) != 0) return 18;
      return s->getInt("money") == 1 ? 0 : 19;  // the run goes on with what it set
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(ab::test::filesIn(dir.path()), filesBefore);
    EXPECT_EQ(ab::test::readFile(dir.file("settings.db")), before);
    for (const std::string& f : filesBefore) chmod(dir.file(f).c_str(), 0644);
  }
}

TEST(StoreRecovery, AGoodFileThatCannotBeWrittenIsNeverMoved) {
  const bool root = geteuid() == 0;
  struct Case {
    const char* what;
    bool needsRoot;
    bool leavesWal;
    std::function<void(const TempDir&)> restrict;  // run as the file's owner, or root
    bool readable;  // the values can still be read
  };
  // As root, hands a file to the user the child will become, so that the mode bits set next, and
  // not the ownership, decide what it may do. Without root the files already belong to the user
  // running the test.
  auto own = [root](const std::string& path) {
    if (root) {
      EXPECT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
  };
  const Case cases[] = {
      {"a read-only file", false, false,
       [&](const TempDir& d) {
         own(d.file("settings.db"));
         chmod(d.file("settings.db").c_str(), 0444);
       },
       true},
      {"a file of another owner", true, false, [](const TempDir& d) { chmod(d.file("settings.db").c_str(), 0644); },
       true},
      {"a WAL that cannot be opened", false, true,
       [&](const TempDir& d) {
         // The WAL is left out here: with mode 0 nobody but root can open it. The 900 lives in
         // that WAL, so the child is not asked to read it.
         for (const char* f : {"settings.db", "settings.db-shm"}) own(d.file(f));
         chmod(d.file("settings.db-wal").c_str(), 0);
       },
       false},
      {"a -shm that cannot be written", false, true,
       [&](const TempDir& d) {
         for (const char* f : {"settings.db", "settings.db-wal"}) own(d.file(f));
         chmod(d.file("settings.db-shm").c_str(), 0444);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without root the test cannot leave a file owned by someone else, so that case is skipped.
    if (c.needsRoot && !root) continue;
    TempDir dir;
    if (c.leavesWal)
      leaveAWal(dir);
    else
      Store::open(dir.path())->setInt("money", 900);
    // Anyone may now rename or create files here, so if the database stays in place it is because
    // the store chose not to move it, not because the directory prevented it.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    c.restrict(dir);
    const std::string before = ab::test::readFile(dir.file("settings.db"));
    const std::vector<std::string> filesBefore = ab::test::filesIn(dir.path());

    int status = ab::test::inChild([&] {
      if (becomeNobody() != 0) return 10;
      ab::test::LogCapture log;
      auto s = Store::open(dir.path());
      if (s->recoveredFromDamage()) return 11;
      if (log.count(log::Level::Warn) + log.count(log::Level::Error) != 1) return 12;
      // Either level will do, since a file that can still be read and one that cannot may be
      // reported differently, but the message has to name the file.
      if (!log.has(log::Level::Warn, {dir.file("settings.db"), "cannot be written"}) &&
          !log.has(log::Level::Error, {dir.file("settings.db")}))
        return 13;
      if (c.readable && s->getInt("money") != 900) return 14;
      // Refused, and said so; memory goes on with the changes.
      if (s->setInt("money", 1) || s->setString("player_name", "x") || s->removeAll()) return 15;
      // removeAll returned false because the file kept its rows, but the store in memory must be
      // empty all the same.
      return s->entries().empty() ? 0 : 16;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Nothing renamed or removed (a reader may leave an empty -wal and -shm beside the file).
    const std::vector<std::string> filesAfter = ab::test::filesIn(dir.path());
    for (const std::string& f : filesBefore)
      EXPECT_NE(std::find(filesAfter.begin(), filesAfter.end(), f), filesAfter.end()) << f;
    for (const std::string& f : filesAfter) EXPECT_EQ(f.find("broken"), std::string::npos) << f;
    EXPECT_EQ(ab::test::readFile(dir.file("settings.db")), before);
    for (const std::string& f : filesAfter) chmod(dir.file(f).c_str(), 0644);
    // With the modes restored, a fresh store reads the old 900, from the WAL in the cases that
    // left one, so the child's refused changes did not leak into the files.
    EXPECT_EQ(Store::open(dir.path())->getInt("money"), 900);
  }
}

TEST(StoreFile, AWriteTheDiskRefusesIsReportedToTheCaller) {
  struct Case {
    const char* what;
    const char* sql;  // run on the file behind the store's back, before it is opened
    bool holdLock;    // another connection keeps a write lock while the store writes
  };
  const Case cases[] = {
      {"a trigger that aborts every write",
       "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END;"
       "CREATE TRIGGER refuse_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END;"
       "CREATE TRIGGER refuse_delete BEFORE DELETE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END;",
       false},
      {"a constraint only the stored value meets",
       "ALTER TABLE settings RENAME TO old; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
       " type TEXT NOT NULL, value NOT NULL CHECK (value = 900)) WITHOUT ROWID;"
       "INSERT INTO settings SELECT * FROM old; DROP TABLE old;",
       false},
      {"a lock held past the busy wait", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    Store::open(dir.path())->setInt("money", 900);
    ASSERT_EQ(ab::test::execSql(dir.file("settings.db"), c.sql), "");
    auto s = Store::open(dir.path());
    ASSERT_TRUE(s->onDisk());
    // The store must count as writable at this point, so that the refusal comes from the write
    // itself and not from the read-only handling at open.
    ASSERT_FALSE(s->readOnly());

    sqlite3* locker = nullptr;
    if (c.holdLock) {
      ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &locker), SQLITE_OK);
      // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's
      // writes wait for it and then give up.
      ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ab::test::LogCapture log;
    EXPECT_FALSE(s->setInt("money", 1));
    EXPECT_FALSE(s->setString("player_name", "x"));
    EXPECT_TRUE(log.has(log::Level::Error, {dir.file("settings.db")}));
    // Closing the connection rolls back its open transaction and frees the lock before the file is
    // opened again.
    if (locker) sqlite3_close(locker);
    s.reset();
    // The store that tried to set 1 is gone, so this 900 comes from the file and shows that the
    // refused write left no trace.
    EXPECT_EQ(Store::open(dir.path())->getInt("money"), 900);
  }
}
