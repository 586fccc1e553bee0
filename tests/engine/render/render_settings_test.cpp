/*
 * Checks the settings object without a window, the ordering of the quality table, and the store of
 * global shader values. Settings belong to the object under test, while the shader globals are
 * static and shared by the whole process.
 */
#include "engine/render/render_settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/shader_globals.hpp"

namespace ab {
namespace {

TEST(RenderSettings, KeepsValuesHeadlessAndLogsChanges) {
  std::vector<std::string> lines;
  // The sink holds a reference to `lines`, so it has to be removed before that vector goes out of
  // scope.
  int sink = log::addSink([&](log::Level, std::string_view l) { lines.emplace_back(l); });
  RenderSettings s;
  const uint64_t rev = s.revision();
  s.setQualityLevel(9);
  // Values out of range are clamped to the nearest end: 9 to the highest level, -2 to the lowest.
  EXPECT_EQ(s.qualityLevel(), kMaxQualityLevel);
  s.setQualityLevel(-2);
  EXPECT_EQ(s.qualityLevel(), kMinQualityLevel);
  s.setVSyncCount(0);
  s.setTargetFrameRate(45);
  EXPECT_EQ(s.vSyncCount(), 0);
  EXPECT_EQ(s.targetFrameRate(), 45);
  EXPECT_GT(s.revision(), rev);
  log::removeSink(sink);
  // One line for each of the four setter calls, so construction and reading log nothing; the last
  // line is the frame rate.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[3].find("45"), std::string::npos);
  // A bad size from a minimised window is ignored.
  s.setScreenSize(0, 0);
  EXPECT_EQ(s.screenWidth(), kDefaultScreenWidth);
}

TEST(RenderSettings, HigherQualityNeverDrawsLess) {
  // Comparing neighbours is enough to order the whole table, and the loop stops one short of the
  // top because it reads level + 1.
  for (int level = kMinQualityLevel; level < kMaxQualityLevel; ++level) {
    const QualityDetail& lo = qualityDetail(level);
    const QualityDetail& hi = qualityDetail(level + 1);
    EXPECT_LE(lo.terrainLodDistance, hi.terrainLodDistance) << level;
    EXPECT_LE(lo.particleBudget, hi.particleBudget) << level;
    EXPECT_LE(lo.meshSegments, hi.meshSegments) << level;
    EXPECT_LE(lo.drawDistance, hi.drawDistance) << level;
    EXPECT_LE(int(lo.clouds), int(hi.clouds)) << level;
    EXPECT_LE(lo.meshLodScale, hi.meshLodScale) << level;
    // These two run the other way: wider trail spacing and the simple sky mean less drawing, so
    // they may only fall as the level rises.
    EXPECT_GE(lo.trailSpacing, hi.trailSpacing) << level;
    EXPECT_GE(int(lo.simpleSky), int(hi.simpleSky)) << level;
  }
  // The cheap sky is for the lowest levels only; the default keeps the full one.
  EXPECT_TRUE(qualityDetail(kMinQualityLevel).simpleSky);
  EXPECT_FALSE(qualityDetail(kDefaultQualityLevel).simpleSky);
}

TEST(ShaderGlobals, SetReadBackAndUnsetReadsZero) {
  // Values set elsewhere in the process would still be here, so the test clears them at the start
  // and again at the end.
  Shader::clearGlobals();
  EXPECT_EQ(Shader::getGlobalFloat("ls_time"), 0);
  // An unset value reads as 0, so only this call tells it apart from one set to 0.
  EXPECT_FALSE(Shader::hasGlobal("ls_time"));
  const uint64_t rev = Shader::globalsRevision();
  Shader::setGlobalFloat("ls_time", 5);
  Shader::setGlobalVector("ls_cloudcolor", {1, 0.9f, 0.95f, 0});
  EXPECT_EQ(Shader::getGlobalFloat("ls_time"), 5);
  EXPECT_EQ(Shader::getGlobalVector("ls_cloudcolor"), Vec4(1, 0.9f, 0.95f, 0));
  EXPECT_GT(Shader::globalsRevision(), rev);
  int floats = 0, vectors = 0;
  Shader::forEachGlobal([&](const std::string&, const Vec4&, bool isVector) { (isVector ? vectors : floats)++; });
  EXPECT_EQ(floats, 1);
  EXPECT_EQ(vectors, 1);
  Shader::clearGlobals();
}

}  // namespace
}  // namespace ab
