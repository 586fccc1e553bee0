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

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (!fs::is_directory(dataDir, ec)) {
    log::error("settings: data dir " + dataDir + " cannot be created; settings will not be saved this run");
    return store;
  }

  Db::Opened opened;
  // SQLite takes an empty file for a new database, but ours always holds at least the table:
  // an empty one was cut short and is treated like any other damaged file.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0)
    opened.reason = "the file is empty";
  else
    opened = Db::open(path, store->values_);

  if (!opened.db && !Db::isTransient(opened.code) && fs::exists(path, ec)) {
    const std::string aside = moveAside(path);
    if (!aside.empty()) {
      log::warn("settings: " + path + " could not be read (" + opened.reason + "); moved it to " + aside +
                " and started afresh");
      store->recovered_ = true;
      opened = Db::open(path, store->values_);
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
