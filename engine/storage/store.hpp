#pragma once
// The persistent key-value store of integers, floats and strings (settings.db in the data dir).
// Reads come from memory; a write that changes a value reaches the disk at once.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ab {

enum class StoredType { Int, Float, String };

// "int", "float", "string": the names the database and the settings tool use.
const char* storedTypeName(StoredType type);
std::optional<StoredType> storedTypeFromName(std::string_view name);

struct StoredEntry {
  std::string key;
  StoredType type = StoredType::Int;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class Store {
 public:
  // Opens (or creates) <dataDir>/settings.db. Only a file SQLite reports as corrupt or not a
  // database is moved aside (settings.db.broken-<time>), untouched, and replaced by a fresh one.
  // A good file that cannot be written is read and kept as it is (readOnly()), also in a data
  // dir where SQLite cannot create the files a WAL reader needs; one that cannot even be read
  // leaves the store in memory. Each case logs one warning.
  static std::unique_ptr<Store> open(const std::string& dataDir);
  // Nothing on disk: for tests and tools that must not touch a player's data.
  static std::unique_ptr<Store> inMemory();
  ~Store();

  // A missing key, or one stored with another type, reads as the default.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.0f) const;
  std::string getString(std::string_view key, const std::string& def = {}) const;
  bool has(std::string_view key) const;
  std::optional<StoredEntry> entry(std::string_view key) const;  // empty when missing
  std::vector<StoredEntry> entries() const;  // sorted by key

  // Memory always takes the change, so the game goes on with what it set. The result says
  // whether it is kept: false when a store opened from a data dir could not write it to disk
  // (read-only file, lock held past the busy wait, failing constraint, I/O error).
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  bool remove(std::string_view key);
  bool removeAll();

  // True when open() had to replace a damaged file; the game tells the player.
  bool recoveredFromDamage() const { return recovered_; }
  const std::string& path() const { return path_; }
  // False for inMemory() and when open() could not read settings.db at all.
  bool onDisk() const { return db_ != nullptr; }
  // True when open() found a good file it may not write: values are read, changes are not kept.
  bool readOnly() const { return readOnly_; }
  // Opened from a data dir whose settings.db it may not write or could not use at all: changes
  // live in memory for this run only. The game tells the player.
  bool losesChanges() const { return persistent_ && (readOnly_ || !db_); }
  // Disk writes so far (tests check that unchanged values cost nothing).
  uint64_t diskWrites() const { return diskWrites_; }

 private:
  Store() = default;
  struct Db;
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  bool write(std::string_view key, Value v);
  // inMemory() keeps changes by design; a store opened from a data dir keeps them only on disk.
  bool memoryIsEnough() const { return !persistent_; }
  static StoredEntry toEntry(const std::string& key, const Value& value);

  Values values_;
  std::unique_ptr<Db> db_;
  std::string path_;
  bool recovered_ = false;
  bool readOnly_ = false;
  bool persistent_ = false;  // opened from a data dir: every change is meant to reach the disk
  uint64_t diskWrites_ = 0;
};

}  // namespace ab
