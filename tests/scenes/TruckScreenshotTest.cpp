// Screenshots of the shipped flow taken by the program itself in a window (under
// Xvfb): the loading screen, the truck game's first view of the whole island, its
// start behind the truck, and the game after the first tile was bought (a save left
// by a headless bot run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SceneShot.h"

namespace {

struct Counts {
  int total = 0, grass = 0, water = 0, gold = 0, cream = 0, red = 0;
  int panelTop = 0;     // dark HUD panels in the top fifth
  int panelBottom = 0;  // dark HUD panels in the bottom third (the tutorial's banner)
};

// Pixels by what they show. Images are stored top row first.
Counts Classify(const std::string& path) {
  Counts c;
  scene_shot::ForEachPixel(path, [&c](const scene_shot::Pixel& p) {
    const int r = p.r, g = p.g, b = p.b, h = p.h;
    const int row = p.y;
    ++c.total;
    if (g > r + 25 && g > b + 40) ++c.grass;
    if (b > 150 && b > r + 80 && g > 110 && g < b) ++c.water;
    if (r > 200 && g > 160 && g < 225 && b < 110) ++c.gold;
    if (r > 235 && g > 230 && b > 170 && b < 225) ++c.cream;
    if (r > 170 && g < 110 && b < 100) ++c.red;
    const bool panel = r < 70 && g < 80 && b < 100 && b >= r;
    if (panel && row < h / 5) ++c.panelTop;
    if (panel && row > h * 2 / 3) ++c.panelBottom;
  });
  return c;
}

std::string Play(const std::string& args) {
  const std::string cmd = std::string(ISLEHAUL_BIN) + " " + args + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return cmd;
}

using scene_shot::Fresh;
using scene_shot::Shoot;

TEST(TruckShots, TheLoadingScreenShowsTheNameAndAFillingBar) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const Counts c = Classify(Shoot("truck-loading.png", "--scene LoadingScene", 1.0f));
  ASSERT_GT(c.total, 0);
  EXPECT_GT(c.grass, c.total / 2) << "the green backdrop";
  EXPECT_GT(c.cream, 3000) << "the game's name";
  EXPECT_GT(c.gold, 3000) << "the bar, half full";
  EXPECT_LT(c.gold, c.total / 20);
}

TEST(TruckShots, TheGameStartsOnTheIslandWithItsHudAndAfterAPurchaseTheLandHasGrown) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // The first view: the island whole, the sea all round it.
  const auto fresh = Fresh("islehaul-shot-fresh");
  const Counts opening = Classify(Shoot("truck-opening.png", "--scene WoodCollect --data-dir " + fresh.string(), 0.4f));
  ASSERT_GT(opening.total, 0);
  EXPECT_GT(opening.water, opening.total / 5) << "the sea around the island";
  EXPECT_GT(opening.grass, opening.total / 60) << "the land the player owns, small in the middle";
  EXPECT_GT(opening.panelTop, 8000) << "the HUD from the first frame";
  EXPECT_GT(opening.panelBottom, 15000) << "the first tutorial hint";

  // Then behind the truck.
  std::filesystem::remove_all(fresh);
  const Counts start = Classify(Shoot("truck-start.png", "--scene WoodCollect --data-dir " + fresh.string(), 3.0f));
  ASSERT_GT(start.total, 0);
  EXPECT_GT(start.grass, start.total / 5) << "the start area";
  EXPECT_GT(start.red, 800) << "the truck";
  EXPECT_GT(start.gold, 300) << "coins, the gauge and the tutorial's arrow";
  EXPECT_GT(start.panelTop, 8000) << "the coin panel, load gauge and tool level";
  EXPECT_GT(start.panelBottom, 15000) << "the first tutorial hint";

  // A headless bot run buys land and saves at its end; the window opens on that save,
  // and the first view shows the land grown.
  const auto played = Fresh("islehaul-shot-played");
  Play("--headless --bot --seconds 420 --data-dir " + played.string());
  ASSERT_TRUE(std::filesystem::exists(played / "SaveData.json"));
  const Counts after = Classify(Shoot("truck-bought.png", "--scene WoodCollect --data-dir " + played.string(), 0.4f));
  ASSERT_GT(after.total, 0);
  // The start land is nine tiles' worth of grass; the run buys four more.
  EXPECT_GT(after.grass, opening.grass * 6 / 5) << "the bought tiles are land now";
  EXPECT_GT(after.panelTop, 8000) << "the HUD is still there";
  EXPECT_LT(after.panelBottom, opening.panelBottom / 2) << "the tutorial is over, its banner gone";
  std::filesystem::remove_all(fresh);
  std::filesystem::remove_all(played);
}

}  // namespace
