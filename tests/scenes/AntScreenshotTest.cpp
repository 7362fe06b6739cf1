// A screenshot of the ant colony in play, taken by the program itself in a window
// (under Xvfb) while the bot plays: sand, ants out at work, food heaps, the hole's
// panel over the hole, the food panel and the two store buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The image reader is compiled into this program here.
#define STB_IMAGE_IMPLEMENTATION
#include "SceneShot.h"

namespace {

struct Counts {
  int width = 0, height = 0;
  int sand = 0;       // the ground
  int ants = 0;       // near-black bodies away from the hole's mouth
  int food = 0;       // apple reds and cheese yellows
  int panel = 0;      // the hole's cream board, above the hole
  int foodPanel = 0;  // the dark food panel, top left
  int green = 0;      // the buy-worker button, bottom band
  int blue = 0;       // the bigger-store button, bottom band
};

Counts Classify(const std::string& path) {
  Counts c;
  scene_shot::ForEachPixel(path, [&c](const scene_shot::Pixel& p) {
    const int r = p.r, g = p.g, b = p.b;
    const int x = p.x, y = p.y, w = p.w, h = p.h;
    c.width = w;
    c.height = h;
    // The camera keeps the hole a little below the middle of the screen.
    const int holeX = w / 2, holeY = h * 56 / 100, mouth = h * 18 / 100;
    if (r > 150 && r > g + 20 && g > b + 25 && b > 50) ++c.sand;
    const bool nearHole = std::abs(x - holeX) < mouth && std::abs(y - holeY) < mouth;
    const bool hudBand = y < h * 14 / 100 || y > h * 80 / 100;
    if (!nearHole && !hudBand && r < 75 && g < 55 && b < 45) ++c.ants;
    if (!hudBand && ((r > 170 && g < 90 && b < 80) || (r > 210 && g > 165 && b < 90))) ++c.food;
    if (y < holeY && y > h / 5 && std::abs(x - holeX) < w / 7 && r > 235 && g > 228 && b > 205) ++c.panel;
    if (x < w / 5 && y < h / 8 && r < 90 && g < 70 && b < 50) ++c.foodPanel;
    if (y > h * 80 / 100 && g > r + 15 && g > b + 15) ++c.green;
    if (y > h * 80 / 100 && b > r + 25 && b > g) ++c.blue;
  });
  return c;
}

std::string Shoot(const std::string& name, const std::string& extra, float at) {
  return scene_shot::Shoot(name, "--scene AntColony " + extra, at);
}

TEST(AntShots, TheColonyInPlayShowsItsAntsFoodAndButtons) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const Counts c = Classify(Shoot("ant-colony.png", "--bot", 30.0f));
  ASSERT_GT(c.width, 0) << "no screenshot";
  const int total = c.width * c.height;
  EXPECT_GT(c.sand, total / 3) << "mostly sandy ground";
  EXPECT_GT(c.ants, 400) << "ants out on the sand";
  EXPECT_GT(c.food, 1500) << "food heaps around the hole";
  EXPECT_GT(c.foodPanel, 4000) << "the food panel";
  EXPECT_GT(c.green, 3000) << "the buy-worker button, solid also while it cannot be paid";
  EXPECT_GT(c.blue, 3000) << "the bigger-store button, solid also while it cannot be paid";
}

// The panel pops up at the start and stays up for its show time: early on it
// must stand over the hole.
TEST(AntShots, AtTheStartTheHolesPanelStandsOverTheHole) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const Counts c = Classify(Shoot("ant-start.png", "", 1.5f));
  ASSERT_GT(c.width, 0) << "no screenshot";
  EXPECT_GT(c.panel, 4000) << "the hole's cream board above the hole";
  EXPECT_GT(c.sand, c.width * c.height / 3);
}

}  // namespace
