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
  // Opens (or creates) <dataDir>/settings.db. A file that cannot be opened or read is moved
  // aside (settings.db.broken-<time>) and replaced by a fresh one, with a warning in the log.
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

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void remove(std::string_view key);
  void removeAll();

  // True when open() had to replace a damaged file; the game tells the player.
  bool recoveredFromDamage() const { return recovered_; }
  const std::string& path() const { return path_; }
  // False for inMemory() and when open() could not use the data dir (nothing will be saved).
  bool onDisk() const { return db_ != nullptr; }
  // Disk writes so far (tests check that unchanged values cost nothing).
  uint64_t diskWrites() const { return diskWrites_; }

 private:
  Store() = default;
  struct Db;
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  void write(std::string_view key, Value v);
  static StoredEntry toEntry(const std::string& key, const Value& value);

  Values values_;
  std::unique_ptr<Db> db_;
  std::string path_;
  bool recovered_ = false;
  uint64_t diskWrites_ = 0;
};

}  // namespace ab
