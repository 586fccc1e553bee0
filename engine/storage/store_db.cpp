#include "engine/storage/store_db.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/log.hpp"

namespace ab {
namespace {

// Long enough to outwait a settings tool writing to the same file, short enough not to hang.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

std::string describe(sqlite3* conn, int code) {
  std::string text = sqlite3_errstr(code);
  if (conn && sqlite3_errcode(conn) == code) {
    const char* detail = sqlite3_errmsg(conn);
    if (text != detail) text += std::string(": ") + detail;
  }
  return text;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(stmt, column)));
}

// Runs one statement and returns the first column of its first row in `out`.
int queryText(sqlite3* conn, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    out = columnText(stmt, 0);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Store::Values, which this file may not name outside Store::Db.
using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;
using StoredValue = ValueMap::mapped_type;

// The value column as the row's type, or the reason it cannot be that type. The store writes ints
// as integers and floats as reals (NaN as the text "nan"); a value of another kind was put there
// by hand or by another program: read as 0, as its low 32 bits or as a float it overflows, it would
// pass for a setting. Skipped, the key reads as its default.
std::optional<StoredValue> columnValue(sqlite3_stmt* stmt, int column, StoredType type, std::string& why) {
  const int kind = sqlite3_column_type(stmt, column);
  switch (type) {
    case StoredType::Int: {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      if (kind == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return int(v);
      why = kind == SQLITE_INTEGER ? std::to_string(v) + " is out of the int range" : "the value is not a whole number";
      return std::nullopt;
    }
    case StoredType::Float: {
      if (kind == SQLITE_TEXT) {
        const std::string text = columnText(stmt, column);
        char* end = nullptr;
        const float v = std::strtof(text.c_str(), &end);
        if (!text.empty() && end == text.c_str() + text.size()) return v;
        why = "\"" + text + "\" is not a number";
        return std::nullopt;
      }
      const double v = sqlite3_column_double(stmt, column);
      if ((kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) &&
          (!std::isfinite(v) || std::fabs(v) <= double(std::numeric_limits<float>::max())))
        return float(v);
      why = kind == SQLITE_BLOB ? "the value is not a number" : "the value is out of the float range";
      return std::nullopt;
    }
    case StoredType::String: return columnText(stmt, column);
  }
  return std::nullopt;
}

int readAll(sqlite3* conn, const std::string& path, ValueMap& into) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(conn, kSelectAll, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = columnText(stmt, 0);
    std::optional<StoredType> type = storedTypeFromName(columnText(stmt, 1));
    if (!type) {
      log::warn(path + ": skipped key \"" + key + "\" of unknown type \"" + columnText(stmt, 1) + "\"");
      continue;
    }
    std::string why;
    if (std::optional<StoredValue> value = columnValue(stmt, 2, *type, why))
      into[key] = std::move(*value);
    else
      log::warn(path + ": skipped key \"" + key + "\" of type " + storedTypeName(*type) + ": " + why);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The URI SQLite needs for an open flag a plain name cannot carry: '?', '#' and '%' in the
// path would start its query, fragment or an escape.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(unsigned char)c >> 4];
      uri += kHex[(unsigned char)c & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Null data would bind SQL NULL; an empty view must bind the empty text.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

Store::Db::Opened Store::Db::open(const std::string& path, Values& into, Access access) {
  Opened result;
  std::unique_ptr<Db> db(new Db(path));
  db->readOnly_ = access != Access::ReadWrite;
  auto failed = [&](int code, std::string reason = {}) {
    result.code = code;
    result.reason = reason.empty() ? describe(db->conn_, code) : std::move(reason);
    return std::move(result);
  };

  int flags = db->readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  std::string name = path;
  if (access == Access::Snapshot) {
    flags |= SQLITE_OPEN_URI;
    name = immutableUri(path);
  }
  int rc = sqlite3_open_v2(name.c_str(), &db->conn_, flags, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(db->conn_, 1);
  sqlite3_busy_timeout(db->conn_, kBusyTimeoutMs);
  // Closing after a failed check must not checkpoint a WAL into a file about to be set aside.
  sqlite3_db_config(db->conn_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite quietly falls back to read-only when it may not write; we would lose every write.
  if (!db->readOnly_ && sqlite3_db_readonly(db->conn_, "main") == 1)
    return failed(SQLITE_READONLY, "the file is read-only");

  // Reads only, so that a damaged file is set aside exactly as it was found. The full check, not
  // quick_check: keys out of order pass the quick one, and every later write would then miss its
  // row and add a second one that the next start reads past.
  std::string check;
  if ((rc = queryText(db->conn_, "PRAGMA integrity_check", check)) != SQLITE_OK) return failed(rc);
  if (check != "ok") {
    std::replace(check.begin(), check.end(), '\n', ' ');
    return failed(SQLITE_CORRUPT, "integrity check: " + check);
  }
  std::string table;
  if ((rc = queryText(db->conn_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'", table)) !=
      SQLITE_OK)
    return failed(rc);
  Values loaded;
  if (!table.empty() && (rc = readAll(db->conn_, path, loaded)) != SQLITE_OK) return failed(rc);

  if (!db->readOnly_) {
    std::string mode;
    if ((rc = queryText(db->conn_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return failed(rc);
    if (mode != "wal") log::warn(path + ": journal mode stays \"" + mode + "\" (no WAL on this file system)");
    if ((rc = sqlite3_exec(db->conn_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
      return failed(rc);
    if ((rc = sqlite3_exec(db->conn_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
    // Taking the write lock once shows now, not at the first write, whether writes can succeed
    // (a -shm or WAL of another owner lets the file be read but never written).
    if ((rc = sqlite3_exec(db->conn_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
    if ((rc = sqlite3_exec(db->conn_, "ROLLBACK", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
    for (auto [sql, stmt] : {std::pair{kUpsert, &db->put_}, {kDelete, &db->erase_}, {kDeleteAll, &db->eraseAll_}}) {
      if ((rc = sqlite3_prepare_v3(db->conn_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) != SQLITE_OK)
        return failed(rc);
    }
    sqlite3_db_config(db->conn_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  into = std::move(loaded);
  result.db = std::move(db);
  return result;
}

bool Store::Db::isDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return true;
    default: return false;
  }
}

Store::Db::~Db() {
  sqlite3_finalize(put_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(eraseAll_);
  sqlite3_close(conn_);
}

bool Store::Db::put(std::string_view key, const Value& value) {
  if (readOnly_) return false;
  bindText(put_, 1, key);
  if (const int* i = std::get_if<int>(&value)) {
    bindText(put_, 2, storedTypeName(StoredType::Int));
    sqlite3_bind_int(put_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    bindText(put_, 2, storedTypeName(StoredType::Float));
    // SQLite stores a NaN REAL as NULL, which would lose the write.
    if (std::isnan(*f))
      bindText(put_, 3, "nan");
    else
      sqlite3_bind_double(put_, 3, double(*f));
  } else {
    bindText(put_, 2, storedTypeName(StoredType::String));
    bindText(put_, 3, std::get<std::string>(value));
  }
  return run(put_, "\"" + std::string(key) + "\"");
}

bool Store::Db::erase(std::string_view key) {
  if (readOnly_) return false;
  bindText(erase_, 1, key);
  return run(erase_, "the removal of \"" + std::string(key) + "\"");
}

bool Store::Db::eraseAll() {
  if (readOnly_) return false;
  return run(eraseAll_, "the reset");
}

bool Store::Db::run(sqlite3_stmt* stmt, const std::string& what) {
  int rc = sqlite3_step(stmt);
  std::string reason = rc == SQLITE_DONE ? std::string() : describe(conn_, rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) {
    failing_ = false;
    return true;
  }
  // A broken disk fails every write; one line says it, not one per fixed step.
  if (!failing_) {
    log::error("settings: could not save " + what + " to " + path_ + " (" + reason + ")");
  }
  failing_ = true;
  return false;
}

}  // namespace ab
