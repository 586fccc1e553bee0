/*
 * Each test gets its own data dir, in which the game runs as a child process and writes a PNG that
 * is loaded back for pixel checks. SetUp fills in the two paths the commands are built from, so an
 * override has to call it first. Shots within one test share the data dir, so saved settings carry
 * over from one to the next.
 */
#pragma once
// Runs the game to take a screenshot and measures what share of a region looks like something.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image.hpp"

namespace ab::visual {

inline constexpr int kWidth = 960;
inline constexpr int kHeight = 540;

struct Region {
  int x0, y0, x1, y1;  // px from the top-left, end exclusive
};

// An empty region gives 0 instead of dividing by zero; nothing is clipped here, so the region must
// lie inside the picture.
inline double share(const Image& img, Region r, bool (*pred)(Image::Pixel)) {
  int hit = 0, all = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x, ++all) hit += pred(img.at(x, y)) ? 1 : 0;
  return all ? double(hit) / all : 0;
}

class GameScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from this function only, so an overriding SetUp must check IsSkipped()
    // itself.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const char* bin = std::getenv("AFTERBURN_BIN_DIR");
    game = std::filesystem::path(bin ? bin : "bin") / "afterburn";
    ASSERT_TRUE(std::filesystem::exists(game)) << game;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running at the same time apart.
    dir = std::filesystem::temp_directory_path() /
          ("afterburn-visual-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // The path is still empty when SetUp stopped early.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  // Draws `frames` frames at kWidth × kHeight with the extra options and loads the PNG.
  Image shoot(const std::string& name, int frames, const std::string& extra = {}) {
    std::filesystem::path png = dir / (name + ".png");
    // Paths are quoted against spaces, while extra stays bare so the shell splits it into options.
    std::string cmd = "AFTERBURN_NO_AUDIO=1 '" + game.string() + "' --data-dir '" + dir.string() + "' --screenshot '" +
                      png.string() + "' --frames " + std::to_string(frames) + " --size " + std::to_string(kWidth) +
                      "x" + std::to_string(kHeight) + " " + extra + " 2>'" + (dir / (name + ".log")).string() + "'";
    // ASSERT_EQ cannot be used in a function that returns a value, so a failed run still goes on
    // to the load.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto img = loadPng(png.string());
    EXPECT_TRUE(img.has_value()) << png;
    if (img) {
      EXPECT_EQ(img->width, kWidth);
      EXPECT_EQ(img->height, kHeight);
    }
    return img ? *img : Image{};
  }

  std::filesystem::path game, dir;
};

}  // namespace ab::visual
