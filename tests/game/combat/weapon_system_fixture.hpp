/*
 * Builds a small set of racks, weapons and aircraft as JSON text, loads it as real content and
 * gives tests an engine to spawn the aircraft in. Files() assembles the templates with Rack and
 * Aircraft, SetUp loads them, and Spawn returns the weapon system of a started copy. Tests then
 * pick racks with Choose and call the weapon system themselves to build or serialise the result.
 */
#pragma once
// Racks, weapons and an aircraft with pylons as content, headless, for the weapon system and the
// loadout editor (with a dropdown template for it). Pylon lists: "wing" allows [single HS-5 rack, HS-6 rack, double HS-5 rack].
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/content_registration.hpp"
#include "engine/app/headless.hpp"
#include "engine/app/store_service.hpp"
#include "engine/content/content.hpp"
#include "engine/core/engine.hpp"
#include "engine/storage/store.hpp"
#include "game/combat/weapon_system.hpp"
#include "game/core/fpp.hpp"
#include "game/game_content.hpp"

namespace weapon_test {

// Two points give the pylon list "Point0", "Point1" and two children of those names at x 0 and 1.
// The names must match, since the list refers to the children. Arguments are pasted into the JSON
// unescaped.
inline std::string Rack(const std::string& id, const std::string& weapon, int points) {
  std::string paths, children;
  for (int i = 0; i < points; ++i) {
    std::string name = "Point" + std::to_string(i);
    paths += (i ? ", \"" : "\"") + name + "\"";
    children += std::string(i ? ", " : "") + "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(i) + ", 0, 0]}";
  }
  return "{\"template\": \"" + id + "\", \"components\": [{\"type\": \"WeaponLoadout\", \"fields\": {\"weapon\": \"" + weapon +
         "\", \"pylons\": [" + paths + "]}}], \"children\": [" + children + "]}";
}

// An aircraft with `n` pylons accepting `pylonConfig`.
inline std::string Aircraft(const std::string& id, int n, const std::string& pylonConfig = "pylon/wing") {
  // Zero pylons leaves the list empty, which is still valid JSON and gives an aircraft that can
  // carry nothing.
  std::string children;
  for (int i = 0; i < n; ++i)
    children += std::string(i ? ", " : "") + "{\"name\": \"P" + std::to_string(i) +
                "\", \"components\": [{\"type\": \"WeaponPylon\", \"fields\": {\"pylonConfig\": \"" + pylonConfig + "\"}}]}";
  return "{\"template\": \"" + id + "\", \"components\": [{\"type\": \"WeaponSystem\"}], \"children\": [" + children + "]}";
}

// The order of allowLoadouts matters: a loadout index is a position in it, so on "pylon/wing" 2
// means the double rack. "pylon/twice" repeats one rack to make that position ambiguous.
inline std::vector<ab::ContentFile> Files() {
  return {
      {"assets.json", R"([
        {"asset": "WeaponConfig", "id": "cfg/pl5", "fields": {"weaponName": "HS-5"}},
        {"asset": "WeaponConfig", "id": "cfg/r60", "fields": {"weaponName": "HS-6"}},
        {"asset": "PylonConfig", "id": "pylon/wing", "fields": {"allowLoadouts": ["rack/pl5", "rack/r60", "rack/pl5x2"]}},
        {"asset": "PylonConfig", "id": "pylon/twice", "fields": {"allowLoadouts": ["rack/r60", "rack/r60"]}}])"},
      {"w_pl5.json", R"({"template": "w/pl5", "components": [{"type": "WeaponBase", "fields": {"config": "cfg/pl5"}}]})"},
      {"w_r60.json", R"({"template": "w/r60", "components": [{"type": "WeaponBase", "fields": {"config": "cfg/r60"}}]})"},
      {"rack_pl5.json", Rack("rack/pl5", "w/pl5", 1)},
      {"rack_pl5x2.json", Rack("rack/pl5x2", "w/pl5", 2)},
      {"rack_r60.json", Rack("rack/r60", "w/r60", 1)},
      {"armed3.json", Aircraft("test/armed3", 3)},
      {"armed4.json", Aircraft("test/armed4", 4)},
      {"armed5.json", Aircraft("test/armed5", 5)},
      {"twice.json", Aircraft("test/twice", 1, "pylon/twice")},
      {"bare.json", Aircraft("test/bare", 0)},
      {"dropdown.json", R"({"template": "ui/pylon_dropdown", "active": false, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 10], "sizeDelta": [150, 50]}}, {"type": "Dropdown"}]})"},
  };
}

// Members are destroyed in reverse order, so the binding goes before the engine it was built on,
// and the engine before the content its entities came from.
struct WeaponTest : ::testing::Test {
  ab::ContentRegistry registry;
  std::unique_ptr<ab::Content> content;
  ab::Engine engine;
  std::shared_ptr<ab::Store> store;
  std::unique_ptr<QenPSP::Fpp::Binding> binding;

  // Types must be registered before the content is loaded, as the templates name them. Each
  // content problem fails the test with its own line.
  void SetUp() override {
    ab::registerEngineContent(registry);
    registerGameContent(registry);
    content = ab::Content::load(registry, Files());
    for (auto& p : content->problems()) ADD_FAILURE() << p.line();
    ab::installHeadlessServices(engine);
    store = ab::installMemoryStore(engine);
    binding = std::make_unique<QenPSP::Fpp::Binding>(engine);
  }
  const ab::Template& T(std::string_view id) {
    const ab::Template* t = content->findTemplate(id);
    EXPECT_NE(t, nullptr) << id;
    return *t;
  }
  // A copy of an aircraft, started.
  WeaponSystem& Spawn(std::string_view id) {
    // The step lets the components start before the caller uses them. Repeated calls add further
    // aircraft to the same scene.
    ab::Entity* e = engine.scene().instantiate(T(id), {}, {});
    engine.step();
    return *e->getComponent<WeaponSystem>();
  }
  WeaponPylon& Pylon(WeaponSystem& w, size_t i) { return *w.pylons.at(i).get(); }
  // A negative index clears the pylon; any other must lie within its allowed list, or at() throws.
  // This only sets the choice, and racks already built stay until ReloadLoadouts.
  void Choose(WeaponSystem& w, size_t pylon, int index) {
    WeaponPylon& p = Pylon(w, pylon);
    if (index < 0) p.clearLoadout();
    else p.weaponLoadout = p.allowLoadouts().at(size_t(index));
  }
};

}  // namespace weapon_test
