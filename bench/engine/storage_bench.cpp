#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/storage/store.hpp"

using namespace ab;

namespace {

// The store in a throw-away data dir under $TMPDIR (its file system decides the fsync cost).
struct BenchStore {
  BenchStore() {
    dir = (std::filesystem::temp_directory_path() / "afterburn-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    store = Store::open(dir);
    store->setFloat("global_volume", 0.5f);
    store->setString("player_name", "Player#1400000");
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  std::unique_ptr<Store> store;
};

void Engine_StoreRead(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getFloat("global_volume"));
}
BENCHMARK(Engine_StoreRead)->Name("Engine/StoreRead");

// What a screen pays for writing its fields every fixed step.
void Engine_StoreUnchangedWrite(benchmark::State& state) {
  BenchStore b;
  for (auto _ : state) b.store->setString("player_name", "Player#1400000");
  if (b.store->diskWrites() != 2) state.SkipWithError("an unchanged write reached the disk");
}
BENCHMARK(Engine_StoreUnchangedWrite)->Name("Engine/StoreUnchangedWrite");

// One committed, synced transaction per write.
void Engine_StoreChangedWrite(benchmark::State& state) {
  BenchStore b;
  int money = 0;
  for (auto _ : state) b.store->setInt("money", ++money);
}
BENCHMARK(Engine_StoreChangedWrite)->Name("Engine/StoreChangedWrite")->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
