// A screenshot of the colony in play, taken by the program itself in a window
// (under Xvfb) while the bot gathers: the meadow, the queen with her bees out,
// floating labels and the HUD row, each found by its colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The image reader is compiled into this program here.
#define STB_IMAGE_IMPLEMENTATION
#include "SceneShot.h"

namespace {

struct Counts {
  int total = 0, grass = 0, coinIcon = 0, queen = 0, bees = 0, labels = 0, hint = 0;
};

// The camera keeps the queen at the middle of the screen; her bees fly around her.
Counts Classify(const std::string& path) {
  Counts c;
  scene_shot::ForEachPixel(path, [&c](const scene_shot::Pixel& p) {
    const int r = p.r, g = p.g, b = p.b;
    const int x = p.x, y = p.y, w = p.w, h = p.h;
    const float fromMiddle = std::hypot(static_cast<float>(x - w / 2), static_cast<float>(y - h / 2));
    ++c.total;
    if (g > r + 25 && g > b + 40) ++c.grass;
    // The coin icon of the HUD row, top left beside the corner kept for the menu.
    if (x < w * 25 / 100 && y < h / 10 && r > 220 && g > 160 && b < 80) ++c.coinIcon;
    // The queen's purple thorax, at the middle.
    if (fromMiddle < 120.0f && b > r + 30 && r > g + 30) ++c.queen;
    // Bee wings, a cold white nothing else in the meadow has, around the queen but
    // off her own wings: only bees out in flight show there.
    if (fromMiddle > 70.0f && fromMiddle < 300.0f && b > 240 && g > 228 && r > 205 && b > r + 8) ++c.bees;
    // The dark bubbles of floating labels.
    if (y > h / 4 && r < 110 && g < 110 && b < 110 && std::abs(r - g) < 50 && r > 30) ++c.labels;
    // The hint bubble's cream below the HUD row.
    if (y < h / 4 && r > 235 && g > 230 && b > 200) ++c.hint;
  });
  return c;
}

// At low quality: a bee's wings are a few pixels across, and the edge smoothing of high
// quality blends them into the grass, out of the cold white they are counted by.
std::string Shoot(const std::string& name, float at) {
  const std::filesystem::path data = scene_shot::Fresh(name + "-data");
  std::filesystem::create_directories(data);
  {
    std::ofstream settings(data / "settings.json");
    settings << R"({"quality": "low"})";
  }
  const std::string path = scene_shot::Shoot(name, "--scene BeeColony --bot --data-dir " + data.string(), at);
  std::filesystem::remove_all(data);
  return path;
}

TEST(BeeShots, TheQueenHerBeesTheirLabelsAndTheHudShowWhileGathering) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const Counts c = Classify(Shoot("bee-gathering.png", 5.0f));
  ASSERT_GT(c.total, 0);
  std::printf("grass %d coin %d hint %d queen %d bees %d labels %d\n", c.grass, c.coinIcon, c.hint, c.queen, c.bees,
              c.labels);
  EXPECT_GT(c.grass, c.total / 3) << "mostly meadow";
  EXPECT_GT(c.coinIcon, 300) << "the coin panel";
  EXPECT_GT(c.hint, 8000) << "the first hints";
  EXPECT_GT(c.queen, 40) << "the queen at the middle";
  EXPECT_GT(c.bees, 20) << "bees out around her (none shows with every bee in hand)";
  EXPECT_GT(c.labels, 5000) << "the queen's, the sources' and the boxes' labels";
}

}  // namespace
