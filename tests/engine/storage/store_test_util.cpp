/*
 * Gives the store tests scratch directories, a record of log lines, and direct access to SQLite
 * databases and files. TempDir and LogCapture each acquire in the constructor and give back in the
 * destructor, so scope controls cleanup. The free functions hold no shared state and report
 * failures through return values at most.
 */
#include "tests/engine/storage/store_test_util.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ab::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "afterburn-store-XXXXXX").string();
  // mkdtemp replaces the X's inside the buffer itself, so the path is valid only after this call
  // and is stored from the same string.
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Entries can't be removed from a directory its owner may not write or search, so those rights
  // are added top-down before remove_all.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (const auto& e : fs::recursive_directory_iterator(path_, ec))
    if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so it must be removed before lines_ goes away.
  id_ = log::addSink([this](log::Level level, std::string_view line) { lines_.emplace_back(level, line); });
}

LogCapture::~LogCapture() { log::removeSink(id_); }

bool LogCapture::has(log::Level level, const std::vector<std::string>& parts) const {
  for (const auto& [l, line] : lines_) {
    if (l != level) continue;
    bool all = true;
    // Parts may appear in any order or overlap; an empty list matches the first line of the level.
    for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

size_t LogCapture::count(log::Level level) const {
  size_t n = 0;
  for (const auto& line : lines_) n += line.first == level;
  return n;
}

std::string execSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string error;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
  } else {
    char* message = nullptr;
    // An empty result means success, so a failure without a message still needs some text.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) error = message ? message : "failed";
    sqlite3_free(message);
  }
  // SQLite normally hands back a handle even when opening fails, so it is closed on both paths,
  // after the message was copied.
  sqlite3_close(db);
  return error;
}

std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
  return names;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace ab::test
