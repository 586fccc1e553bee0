/*
 * Answers typed reads from an in-memory map and passes changes on to the database, if there is
 * one. The typed setters meet in write(), which skips equal values, tries the disk and then
 * updates the map; remove() and removeAll() take the same steps for deletions. The returned bool
 * tells whether a change is kept, not whether the map took it.
 */
#include "engine/storage/store.hpp"

#include <cstring>

#include "engine/storage/store_db.hpp"

namespace ab {
namespace {

// Null means a missing key or another type. The pointer leads into the map, so use it before that
// entry changes.
template <class T, class Values>
const T* find(const Values& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Bit equality for floats: NaN written every step is unchanged, 0 to -0 is a change.
template <class Value>
bool sameValue(const Value& a, const Value& b) {
  // Int 1 and float 1.0 differ here, so a change of type alone gets written, and the get<float>
  // below cannot throw.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

}  // namespace

const char* storedTypeName(StoredType type) {
  switch (type) {
    case StoredType::Int: return "int";
    case StoredType::Float: return "float";
    case StoredType::String: return "string";
  }
  return "?";
}

// Matches against storedTypeName, so both directions share one spelling; case counts, and "Int"
// gives nullopt.
std::optional<StoredType> storedTypeFromName(std::string_view name) {
  for (StoredType t : {StoredType::Int, StoredType::Float, StoredType::String})
    if (name == storedTypeName(t)) return t;
  return std::nullopt;
}

// With persistent_ false and db_ null, changes skip the disk and still count as kept.
std::unique_ptr<Store> Store::inMemory() { return std::unique_ptr<Store>(new Store()); }

// Defined here because deleting db_ needs the complete Db type.
Store::~Store() = default;

int Store::getInt(std::string_view key, int def) const {
  const int* v = find<int>(values_, key);
  return v ? *v : def;
}

float Store::getFloat(std::string_view key, float def) const {
  const float* v = find<float>(values_, key);
  return v ? *v : def;
}

std::string Store::getString(std::string_view key, const std::string& def) const {
  const std::string* v = find<std::string>(values_, key);
  return v ? *v : def;
}

bool Store::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<StoredEntry> Store::entry(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return toEntry(it->first, it->second);
}

std::vector<StoredEntry> Store::entries() const {
  std::vector<StoredEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(toEntry(key, value));
  return out;
}

StoredEntry Store::toEntry(const std::string& key, const Value& value) {
  StoredEntry e;
  e.key = key;
  if (const int* i = std::get_if<int>(&value)) {
    e.type = StoredType::Int;
    e.intValue = *i;
  } else if (const float* f = std::get_if<float>(&value)) {
    e.type = StoredType::Float;
    e.floatValue = *f;
  } else {
    e.type = StoredType::String;
    e.stringValue = std::get<std::string>(value);
  }
  return e;
}

bool Store::setInt(std::string_view key, int value) { return write(key, value); }
bool Store::setFloat(std::string_view key, float value) { return write(key, value); }
bool Store::setString(std::string_view key, std::string_view value) {
  // Checked before a copy is made: screens write long strings (the loadout) every step.
  if (const std::string* old = find<std::string>(values_, key); old && *old == value) return true;
  return write(key, std::string(value));
}

// An unchanged value needs no write; it is as safe on disk as it was before.
bool Store::write(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end() && sameValue(it->second, v)) return true;
  bool kept = memoryIsEnough();
  // The disk goes first, while v still holds its value: the moves below give it away.
  if (db_ && db_->put(key, v)) {
    ++diskWrites_;
    kept = true;
  }
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(v));
  else
    it->second = std::move(v);
  return kept;
}

bool Store::remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return true;
  bool kept = memoryIsEnough();
  if (db_ && db_->erase(key)) {
    ++diskWrites_;
    kept = true;
  }
  // Goes last, and also after a failed disk erase, so reads give the default from now on.
  values_.erase(it);
  return kept;
}

bool Store::removeAll() {
  if (values_.empty()) return true;
  bool kept = memoryIsEnough();
  if (db_ && db_->eraseAll()) {
    // One statement clears the table, so this counts as one write however many keys go.
    ++diskWrites_;
    kept = true;
  }
  values_.clear();
  return kept;
}

}  // namespace ab
