// The player's way from the start menu through the hangar into a duel, with clicks injected into
// the game window at the places the layouts put the buttons.
#include <gtest/gtest.h>

#include <filesystem>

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
  constexpr float kMoney = 20000, kVoulgePrice = 3000;
  {
    auto store = Store::open(dir.string());
    store->setFloat("money", kMoney);
  }
  const float unitsWide = 1080.0f * kWidth / kHeight;
  const std::string clicks =
      "--click " + std::to_string(int(0.1625f * kWidth)) + "," + std::to_string(int(0.5375f * kHeight)) + "@5 " +  // start
      At(390, 261, 30) +             // the DaFangKuai side
      At(505, 115, 40) +             // its second card: the voulge (the first is the free starter)
      At(unitsWide - 190, 1080 - 761, 60) +  // buy
      At(unitsWide - 240, 115, 80) +  // battle
      At(unitsWide / 2, 1080 - 575, 90);  // duel
  Image shot = shoot("journey", 200, clicks);  // 1.8 s after the duel: still loading

  auto store = Store::open(dir.string());
  EXPECT_FLOAT_EQ(store->getFloat("has_aircrafts_9"), 1.0f) << "the voulge was bought";
  EXPECT_FLOAT_EQ(store->getFloat("money"), kMoney - kVoulgePrice);
  EXPECT_EQ(store->getInt("max_player"), 2) << "the duel's preset";
  EXPECT_EQ(store->getInt("spawn_dis"), 3000);
  EXPECT_EQ(store->getInt("player_team"), 0) << "the voulge's side";
  // The loading window darkens the whole hangar while the battle loads.
  EXPECT_GT(share(shot, {0, 0, kWidth, kHeight}, [](Image::Pixel p) { return p.r < 90 && p.g < 90 && p.b < 90; }), 0.6);
  EXPECT_EQ(store->getInt("select_plane"), 9) << "the voulge on display once owned";
}

// The same way on through a custom duel without lives, which ends as soon as it starts, to the
// mission-end window and back to the hangar ten seconds later.
TEST_F(Journey, ACustomDuelEndsAndTheHangarReturnsWithTheAircraftAndMoneyKept) {
  constexpr float kMoney = 20000, kVoulgePrice = 3000;
  {
    auto store = Store::open(dir.string());
    store->setFloat("money", kMoney);
    store->setInt("max_player", 2);  // what the custom battle window shows and keeps
    store->setInt("spawn_dis", 3000);
    store->setInt("spawn_alt", 300);
    store->setInt("spawn_count", 0);  // no lives: the mission ends as soon as it starts
  }
  const float unitsWide = 1080.0f * kWidth / kHeight;
  const std::string clicks =
      "--click " + std::to_string(int(0.1625f * kWidth)) + "," + std::to_string(int(0.5375f * kHeight)) + "@5 " +
      At(390, 261, 30) + At(505, 115, 40) + At(unitsWide - 190, 1080 - 761, 60) +  // side, voulge, buy
      At(unitsWide - 240, 115, 80) +                                              // battle
      At(unitsWide / 2, 1080 - 660, 90) +                                         // custom battle
      At(unitsWide / 2 - 160, 1080 - 758, 100);                                   // its start button
  const Region endWindow{kWidth / 4, kHeight / 3, kWidth * 3 / 4, kHeight * 2 / 3};
  auto windowLike = [](Image::Pixel p) { return p.b > p.r && p.r < 60 && p.g < 70 && p.b < 90; };
  Image end = shoot("end", 640, clicks);
  EXPECT_GT(share(end, endWindow, windowLike), 0.6) << "the mission-end window";
  std::filesystem::remove(dir / "settings.db");
  {
    auto store = Store::open(dir.string());
    store->setFloat("money", kMoney);
    store->setInt("max_player", 2);
    store->setInt("spawn_dis", 3000);
    store->setInt("spawn_alt", 300);
    store->setInt("spawn_count", 0);  // no lives: the mission ends as soon as it starts
  }
  Image hangar = shoot("hangar", 1250, clicks);
  const Region cards{int(kWidth * 0.2f), int(kHeight * 0.85f), int(kWidth * 0.5f), int(kHeight * 0.98f)};
  EXPECT_GT(share(hangar, cards, [](Image::Pixel p) { return p.r < 70 && p.g < 70 && p.b < 80; }), 0.8)
      << "the hangar's cards are back";
  auto store = Store::open(dir.string());
  EXPECT_FLOAT_EQ(store->getFloat("has_aircrafts_9"), 1.0f);
  EXPECT_GE(store->getFloat("money"), kMoney - kVoulgePrice);
  EXPECT_EQ(store->getInt("select_plane"), 9);
}

}  // namespace
}  // namespace ab::visual
