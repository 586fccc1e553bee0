// Opening a settings.db of any bytes: the store reads it or sets it aside, and then writes. An
// input that starts with "WAL:" holds a main file and a -wal, split where the next two bytes say.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/store.hpp"
#include "tests/fuzz/fuzz_target.hpp"
#include "tests/fuzz/quiet_log.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& scratchDir() {
  static const fs::path dir = [] {
    // Every write is synced: on a memory file system that costs nothing, elsewhere most of the run.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("afterburn-fuzz-settings-" + std::to_string(::getpid()));
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(scratchDir(), ec);
    });
    return d;
  }();
  return dir;
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  const fs::path& dir = scratchDir();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);

  std::string bytes = fuzzText(data, size);
  if (bytes.rfind("WAL:", 0) == 0 && bytes.size() >= 6) {
    const size_t split = std::min(bytes.size() - 6, size_t(uint8_t(bytes[4])) << 8 | uint8_t(bytes[5]));
    writeBytes(dir / "settings.db", bytes.substr(6, split));
    writeBytes(dir / "settings.db-wal", bytes.substr(6 + split));
  } else {
    writeBytes(dir / "settings.db", bytes);
  }

  int money = 0;
  {
    auto store = ab::Store::open(dir.string());
    for (const ab::StoredEntry& e : store->entries()) (void)e.key.size();
    money = store->getInt("money") + 1;
    if (store->setInt("money", money) && !store->readOnly()) {
      store.reset();
      // What was written is what the next start reads.
      if (ab::Store::open(dir.string())->getInt("money") != money) __builtin_trap();
    }
  }
  return 0;
}
