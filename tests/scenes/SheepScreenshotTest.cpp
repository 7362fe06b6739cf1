// Screenshots of the herding scene taken by the program itself in a window
// (under Xvfb): a level before its run, and a run with fences drawn by the bot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The image reader is compiled into this program here.
#define STB_IMAGE_IMPLEMENTATION
#include "SceneShot.h"

namespace {

struct Counts {
  int total = 0, grass = 0, wool = 0, wood = 0, sky = 0;
};

// Pixels by what they show: grass greens, near-white wool, fence browns, sky blue.
// Browns count only below the HUD band, where the wood panel, the restart button
// and the far course's own gate fences sit.
Counts Classify(const std::string& path) {
  Counts c;
  scene_shot::ForEachPixel(path, [&c](const scene_shot::Pixel& p) {
    const int r = p.r, g = p.g, b = p.b;
    ++c.total;
    if (g > r + 25 && g > b + 40) ++c.grass;
    if (r > 200 && g > 200 && b > 190) ++c.wool;
    const bool belowHud = p.y > p.h * 22 / 100;
    if (belowHud && r > g + 15 && g > b + 10 && r > 70 && r < 200 && b < 110) ++c.wood;
    if (b > 200 && g > 180 && r < 190) ++c.sky;
  });
  return c;
}

std::string Shoot(const std::string& name, const std::string& extra, float at) {
  return scene_shot::Shoot(name, "--scene SheepHerding " + extra, at);
}

TEST(SheepShots, BeforeTheRunTheMeadowAndItsFlockShow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const Counts c = Classify(Shoot("sheep-before.png", "", 3.0f));
  ASSERT_GT(c.total, 0);
  EXPECT_GT(c.grass, c.total / 3) << "mostly meadow";
  EXPECT_GT(c.wool, 2000) << "the flock and the start screen";
  EXPECT_LT(c.wood, c.total / 200) << "no fence yet";
}

TEST(SheepShots, DuringTheRunDrawnFencesShow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const Counts c = Classify(Shoot("sheep-fences.png", "--bot", 9.0f));
  ASSERT_GT(c.total, 0);
  EXPECT_GT(c.grass, c.total / 3);
  EXPECT_GT(c.wood, 300) << "fence pieces along the drawn strokes";
  EXPECT_GT(c.wool, 500) << "the flock on its way";
}

}  // namespace
