#pragma once
// The SQLite side of the store. Internal to engine/storage: nothing outside includes it.
#include <string>
#include <string_view>

#include "engine/storage/store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ab {

struct Store::Db {
  struct Opened {
    std::unique_ptr<Db> db;  // empty when the open failed
    int code = 0;            // SQLite result code of the failure
    std::string reason;
  };
  // Snapshot: read the file as it lies, without the -shm and -wal a WAL reader needs (a
  // read-only file in a dir we may not write, where SQLite cannot create them).
  enum class Access { ReadWrite, ReadOnly, Snapshot };
  // Opens (ReadWrite: or creates) the database at `path`, checks it and reads every row into
  // `into`; ReadWrite then sets WAL and synchronous FULL. Nothing is written to the file before
  // the check has passed. Any failure leaves `into` untouched.
  static Opened open(const std::string& path, Values& into, Access access);
  // The only failures that say the file itself is damaged (corrupt, or not a database): every
  // other one (permissions, locks, I/O) leaves a player's file where it is.
  static bool isDamage(int code);
  // The code open() failures get for a file found damaged before SQLite is asked.
  static constexpr int kTooShort = 26;  // SQLITE_NOTADB

  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db();

  // Each is one committed transaction; false (with a log line) when it did not reach the disk.
  bool put(std::string_view key, const Value& value);
  bool erase(std::string_view key);
  bool eraseAll();
  bool readOnly() const { return readOnly_; }

 private:
  explicit Db(std::string path) : path_(std::move(path)) {}
  bool run(sqlite3_stmt* stmt, const std::string& what);  // what: for the log line

  std::string path_;
  sqlite3* conn_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  bool readOnly_ = false;
  bool failing_ = false;  // a write failed and was logged; the next failures stay quiet
};

}  // namespace ab
