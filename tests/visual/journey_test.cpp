// The player's way from the start menu through the hangar into a duel, with clicks injected into
// the game window at the places the layouts put the buttons.
#include <gtest/gtest.h>

#include "engine/storage/store.hpp"
#include "tests/visual/screenshot_fixture.hpp"

namespace ab::visual {
namespace {

class Journey : public GameScreenshot {};

// Layout units (1920×1080, origin bottom-left) to screenshot pixels (origin top-left).
std::string At(float ux, float uyFromBottom, int frame) {
  const float s = float(kHeight) / 1080;
  return "--click " + std::to_string(int(ux * s)) + "," + std::to_string(int(kHeight - uyFromBottom * s)) + "@" +
         std::to_string(frame) + " ";
}

TEST_F(Journey, StartMenuToHangarBuyAndIntoADuel) {
  constexpr float kMoney = 20000, kLancerPrice = 12000;
  {
    auto store = Store::open(dir.string());
    store->setFloat("money", kMoney);
  }
  const float unitsWide = 1080.0f * kWidth / kHeight;
  const std::string clicks =
      "--click " + std::to_string(int(0.1625f * kWidth)) + "," + std::to_string(int(0.5375f * kHeight)) + "@5 " +  // start
      At(390, 261, 30) +             // the DaFangKuai side
      At(205, 115, 40) +             // its first card: the lancer
      At(unitsWide - 190, 1080 - 761, 60) +  // buy
      At(unitsWide - 240, 115, 80) +  // battle
      At(unitsWide / 2, 1080 - 575, 90);  // duel
  Image shot = shoot("journey", 200, clicks);  // 1.8 s after the duel: still loading

  auto store = Store::open(dir.string());
  EXPECT_FLOAT_EQ(store->getFloat("has_aircrafts_1"), 1.0f) << "the lancer was bought";
  EXPECT_FLOAT_EQ(store->getFloat("money"), kMoney - kLancerPrice);
  EXPECT_EQ(store->getInt("max_player"), 2) << "the duel's preset";
  EXPECT_EQ(store->getInt("spawn_dis"), 3000);
  EXPECT_EQ(store->getInt("player_team"), 0) << "the lancer's side";
  // The loading window darkens the whole hangar while the battle loads.
  EXPECT_GT(share(shot, {0, 0, kWidth, kHeight}, [](Image::Pixel p) { return p.r < 90 && p.g < 90 && p.b < 90; }), 0.6);
  EXPECT_EQ(store->getInt("select_plane"), 1) << "the lancer on display once owned";
}

}  // namespace
}  // namespace ab::visual
