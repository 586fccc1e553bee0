// The cloud and sun panel as the battle scene ships it, shown over the head-up display, the
// helmet layout and the reduced one (the camera on another aircraft) at three window sizes: its
// rows stay clear of every widget on screen (player name, money, briefing, loadout, team bars),
// of every readout the HUD writes and of its speed column, warning receiver and radar scope.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "game/control/control.hpp"
#include "game/battle/battle_scene.hpp"
#include "game/core/settings_keys.hpp"
#include "game/fx/cloud_tuning_panel.hpp"
#include "game/fx/lazy_clouds.hpp"
#include "game/fx/panel_key.hpp"
#include "game/hud/hud_layout.hpp"
#include "game/hud/nui.hpp"
#include "game/pilot/bot_controls.hpp"
#include "tests/game/frames_drawn.hpp"
#include "tests/game/shipped_game.hpp"
#include "tests/game/window_layout.hpp"

using namespace QenPSP;

namespace {

using window_layout::Box;
using window_layout::describe;

// The HUD's three pictures.
enum class Layout { HeadUp, Helmet, Reduced };
const char* nameOf(Layout l) { return l == Layout::HeadUp ? "head-up" : l == Layout::Helmet ? "helmet" : "reduced"; }

struct CloudPanelLayoutTest : ::testing::Test {
  ab::Engine engine;
  game_test::ShippedGame game;
  NUI* nui = nullptr;

  void SetUp() override {
    ASSERT_TRUE(game.install(engine));
    drawFrames(engine);  // the HUD works out its picture only for a drawn frame
    game.store->setInt(keys::kMaxPlayer, 8);
    game.store->setInt(keys::kSpawnDis, 3000);
    game.store->setInt(keys::kSpawnAlt, 3000);
    game.store->setInt(keys::kSpawnCount, 3);
    game.store->setInt(keys::kQualityLevel, 3);  // the cloud layer the panel tunes shows from level 2
    std::string error;
    battle::BattleSceneOptions options;
    // The drawn battle's sun, which the panel swings; the rest of its look does not matter here.
    options.decorate = [](ab::Scene& scene, const battle::BuiltMap&, const battle::MapDescription&) {
      scene.createEntity(main::kSunName);
    };
    ASSERT_TRUE(battle::registerBattleScene(engine, *game.content, options, &error)) << error;
    engine.loadScene(battle::kBattleSceneIndex);
    for (int i = 0; i < 100 && !(nui && nui->bcn_player); ++i) {
      engine.step();
      nui = engine.scene().findComponent<NUI>();
    }
    ASSERT_TRUE(nui && nui->bcn_player);
    // Shown as F9 shows it.
    const PanelKey* key = engine.scene().findComponent<PanelKey>();
    ASSERT_TRUE(key && key->panel);
    key->panel.get()->setActive(true);
  }

  // Every label and slider the panel drew in the last frame.
  std::vector<Box> panelRows(const ab::UiSystem& ui) const {
    std::vector<Box> rows;
    const float h = ui.screenSize().y;
    for (const ab::GuiCall& c : const_cast<ab::UiSystem&>(ui).gui().calls())
      if (c.kind == ab::GuiCall::Kind::Label || c.kind == ab::GuiCall::Kind::HorizontalSlider)
        rows.push_back({{c.rect.x, h - c.rect.y - c.rect.height}, {c.rect.x + c.rect.width, h - c.rect.y}});
    return rows;
  }

  // The head-up layout's fixed parts at the panel's side of the screen.
  static std::vector<std::pair<std::string, Box>> hudParts(const HudLayout& l, ab::Vec2 screen) {
    const float H = screen.y, font = l.fontSize * H, small = l.smallFontSize * H;
    const float glassLeft = screen.x / 2 - l.glassSize * H / 2;
    const ab::Vec2 rwr = l.rwrCentre * H, scope = l.scopeCentre * H, scopeHalf = l.scopeSize * H * 0.5f;
    const float r = l.rwrRadius * H;
    return {
        {"speed column", {{glassLeft - font * 3.6f, H * 0.3f}, {glassLeft, H * 0.7f}}},
        {"warning receiver and its light", {{rwr.x - r, rwr.y - r}, {rwr.x + r, rwr.y + r + small * 1.7f}}},
        {"radar scope", {scope - scopeHalf, scope + scopeHalf}},
    };
  }
};

TEST_F(CloudPanelLayoutTest, RowsStayClearOfTheWidgetsAndTheHudAtEverySize) {
  ab::UiSystem& ui = *ab::UiSystem::of(engine);
  ab::Ref<PlayerAim> control = nui->conteolSystem;
  // The sight 30 degrees right of the nose: past the helmet layout's switch.
  PlayerAim* offNose = engine.scene().createEntity("OffNoseSight")->addComponent<PlayerAim>();
  for (Layout layout : {Layout::HeadUp, Layout::Helmet, Layout::Reduced}) {
  for (ab::Vec2 size : {ab::Vec2{800, 600}, ab::Vec2{1280, 720}, ab::Vec2{1920, 1080}}) {
    SCOPED_TRACE(std::string(nameOf(layout)) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    ui.setScreenSize(size);
    nui->conteolSystem = layout == Layout::Helmet ? offNose : control.get();
    if (auto* c = dynamic_cast<Control*>(control.get())) {
      if (layout == Layout::Reduced) c->Spectator(1);
      else c->cameraFocusMode = Control::CameraFocus::Player;
    }
    for (int i = 0; i < 2; ++i) {
      const ab::Transform& t = nui->bcn_player->transform();
      offNose->aimPosition = t.position() + (t.forward() * std::cos(0.52f) + t.right() * std::sin(0.52f)) * 5000;
      engine.step();
    }
    ASSERT_EQ(nui->picture.reduced, layout == Layout::Reduced);
    ASSERT_EQ(nui->picture.flight && nui->picture.helmet, layout == Layout::Helmet);
    const std::vector<Box> rows = panelRows(ui);
    ASSERT_EQ(rows.size(), 18u) << "nine labels and nine sliders";
    for (size_t i = 0; i + 2 < rows.size(); i += 2)
      EXPECT_FALSE(rows[i + 1].overlaps(rows[i + 3])) << "slider rows " << i / 2 << " and " << i / 2 + 1;
    for (const Box& row : rows) {
      EXPECT_GE(row.min.x, 0);
      EXPECT_LE(row.max.x, size.x);
      EXPECT_GE(row.min.y, 0);
      EXPECT_LE(row.max.y, size.y);
    }

    int widgetsSeen = 0;
    for (const ab::Widget* w : engine.scene().findComponents<ab::Widget>()) {
      if (!w->isActiveAndEnabled()) continue;
      Box b;
      w->rect().screenBounds(b.min, b.max);
      // Full-screen dimmers and layout roots are not things one reads.
      if (b.max.x - b.min.x > size.x * 0.9f && b.max.y - b.min.y > size.y * 0.5f) continue;
      ++widgetsSeen;
      for (const Box& row : rows)
        EXPECT_FALSE(row.overlaps(b)) << w->entity().name() << " at " << describe(b) << " under a row at "
                                      << describe(row);
    }
    EXPECT_GT(widgetsSeen, 3) << "the name, money, team bars and briefing are up";

    ASSERT_TRUE(nui->layout);
    if (layout != Layout::Reduced) {
      for (const auto& [name, part] : hudParts(*nui->layout, size))
        for (const Box& row : rows) EXPECT_FALSE(row.overlaps(part)) << name << " at " << describe(part) << " under " << describe(row);
    }
    const std::vector<Box> readouts = window_layout::textsIn(ui.drawList(), nui->layout->line);
    EXPECT_GE(readouts.size(), layout == Layout::Reduced ? 5u : 8u) << "the HUD wrote its readouts";
    for (const Box& text : readouts)
      for (const Box& row : rows) EXPECT_FALSE(row.overlaps(text)) << "a readout at " << describe(text) << " under " << describe(row);
  }
  }
}

}  // namespace
