// Start-up cost of the battle map: generation, the physics height field, and the drawn chunks.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/map_file.hpp"
#include "game/battle/map_generator.hpp"
#include "game/fx/map_look.hpp"

namespace {

const battle::MapDescription& shippedMap() {
  static const battle::MapDescription map =
      battle::loadMapFile(ab::findContentDir(), battle::kBattleMapFile, battle::kBattleMapId).value_or(battle::MapDescription{});
  return map;
}

void generateOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(battle::generateHeightMap(shippedMap()));
}

// What a battle pays before its first frame: heights, collider, airfields, terrain meshes at full detail.
void generateAndBuild(benchmark::State& state) {
  for (auto _ : state) {
    ab::Engine engine;
    auto heights = std::make_shared<battle::HeightMap>(battle::generateHeightMap(shippedMap()));
    battle::BuiltMap built = battle::buildBattleMap(engine.scene(), shippedMap(), heights);
    ab::TerrainRenderer* terrain = maplook::addMapLook(engine.scene(), built, shippedMap());
    engine.step();
    for (int cz = 0; cz < terrain->chunksZ(); ++cz)
      for (int cx = 0; cx < terrain->chunksX(); ++cx) benchmark::DoNotOptimize(terrain->chunkMesh(cx, cz, 0));
  }
}

// The physics height field and the airfield entities, from ready heights.
void buildOnly(benchmark::State& state) {
  auto heights = std::make_shared<battle::HeightMap>(battle::generateHeightMap(shippedMap()));
  for (auto _ : state) {
    ab::Engine engine;
    battle::BuiltMap built = battle::buildBattleMap(engine.scene(), shippedMap(), heights);
    engine.step();
  }
}

// Every terrain chunk at full detail, as the first frames ask for them.
void chunksOnly(benchmark::State& state) {
  auto heights = std::make_shared<battle::HeightMap>(battle::generateHeightMap(shippedMap()));
  ab::Engine engine;
  battle::BuiltMap built = battle::buildBattleMap(engine.scene(), shippedMap(), heights);
  for (auto _ : state) {
    ab::TerrainRenderer* terrain = maplook::addMapLook(engine.scene(), built, shippedMap());
    for (int cz = 0; cz < terrain->chunksZ(); ++cz)
      for (int cx = 0; cx < terrain->chunksX(); ++cx) benchmark::DoNotOptimize(terrain->chunkMesh(cx, cz, 0));
  }
}

// A fresh terrain's first picture from over the airfield: chunk bounds, the level-ground scan,
// every chunk's mesh at its level and the far blocks gathered, as the battle's first frame pays.
void firstTiles(benchmark::State& state) {
  auto heights = std::make_shared<battle::HeightMap>(battle::generateHeightMap(shippedMap()));
  ab::Engine engine;
  battle::BuiltMap built = battle::buildBattleMap(engine.scene(), shippedMap(), heights);
  for (auto _ : state) {
    ab::TerrainRenderer* terrain = maplook::addMapLook(engine.scene(), built, shippedMap());
    const ab::Bounds middle = terrain->chunkBounds(terrain->chunksX() / 2, terrain->chunksZ() / 2);
    benchmark::DoNotOptimize(terrain->tilesSeenFrom(middle.center() + ab::Vec3{0, 500, 0}).size());
  }
}

}  // namespace

BENCHMARK(firstTiles)->Name("World/TerrainFirstTiles")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(buildOnly)->Name("World/MapColliderAndAirfields")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(chunksOnly)->Name("World/TerrainChunkMeshes")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(generateOnly)->Name("World/MapGenerate")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(generateAndBuild)->Name("World/MapGenerateAndBuild")->Unit(benchmark::kMillisecond)->Iterations(2);
