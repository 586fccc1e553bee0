// Opening settings.db, and what happens when it is damaged or the data dir is unusable.
#include <ctime>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/storage/store.hpp"
#include "engine/storage/store_db.hpp"

namespace ab {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "settings.db";
constexpr const char* kSideFiles[] = {"-wal", "-shm"};
// One page of the smallest page size SQLite writes.
constexpr uintmax_t kSmallestDatabase = 512;

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file and its WAL files to <path>.broken-<time>; returns the new name, or empty.
std::string moveAside(const std::string& path) {
  std::error_code ec;
  const std::string base = path + ".broken-" + timeStamp();
  std::string aside = base;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) return {};
  for (const char* suffix : kSideFiles) {
    const std::string side = path + suffix;
    if (!fs::exists(side, ec)) continue;
    fs::rename(side, aside + suffix, ec);
    // A stale WAL left next to the fresh file would be replayed into it.
    if (ec) fs::remove(side, ec);
  }
  return aside;
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::string& dataDir) {
  std::unique_ptr<Store> store(new Store());
  store->path_ = (fs::path(dataDir) / kFileName).string();
  const std::string& path = store->path_;
  store->persistent_ = true;

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (!fs::is_directory(dataDir, ec)) {
    log::error("settings: data dir " + dataDir + " cannot be created; settings will not be saved this run");
    return store;
  }

  // A 0-byte file is what a program killed before its first write leaves: SQLite reads it as a
  // new database, and so do we. SQLite would take a few stray bytes for one too, and overwrite them.
  Db::Opened opened;
  const uintmax_t size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
  if (size > 0 && size < kSmallestDatabase) {
    opened.code = Db::kTooShort;
    opened.reason = std::to_string(size) + (size == 1 ? " byte" : " bytes") + ", too short for a database";
  } else {
    opened = Db::open(path, store->values_, Db::Access::ReadWrite);
  }

  if (!opened.db && Db::isDamage(opened.code) && fs::exists(path, ec)) {
    const std::string aside = moveAside(path);
    if (aside.empty()) {
      log::error("settings: " + path + " is damaged (" + opened.reason +
                 ") and cannot be moved aside; settings will not be saved this run");
      return store;
    }
    log::warn("settings: " + path + " is damaged (" + opened.reason + "); moved it to " + aside +
              " and started afresh");
    store->recovered_ = true;
    opened = Db::open(path, store->values_, Db::Access::ReadWrite);
  }
  if (!opened.db && !Db::isDamage(opened.code) && fs::exists(path, ec)) {
    // A good file we may not write (another owner, read-only, a WAL we cannot open for
    // writing, a lock held past the wait) is the player's progress: read it, never move it.
    const std::string why = opened.reason;
    opened = Db::open(path, store->values_, Db::Access::ReadOnly);
    // A WAL reader must create the -shm (and -wal) beside the file; in a dir it may not write,
    // the file itself is still there to be read.
    std::string missed;
    if (!opened.db && !Db::isDamage(opened.code)) {
      opened = Db::open(path, store->values_, Db::Access::Snapshot);
      if (opened.db && fs::file_size(path + "-wal", ec) > 0 && !ec)
        missed = "; the latest changes, in " + path + "-wal, cannot be read";
    }
    if (opened.db) {
      log::warn("settings: " + path + " cannot be written (" + why + "); it is read, but changes will not be kept this run" +
                missed);
      store->readOnly_ = true;
      store->db_ = std::move(opened.db);
      return store;
    }
  }
  if (!opened.db) {
    log::error("settings: cannot use " + path + " (" + opened.reason + "); settings will not be saved this run");
    return store;
  }
  store->db_ = std::move(opened.db);
  return store;
}

}  // namespace ab
