// Pictures of the ant colony drawn by this program as the window draws it (under
// Xvfb) while the bot plays: sand, ants out at work, food heaps, the hole's card
// beside its range, the food panel and the two store buttons. The ants are looked for
// where the scene puts them, in the frame the picture shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScenePicture.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/ant/HoleSpawner.h"

namespace {

using engine::gl::PixelImage;
using scene_picture::Sightings;

struct Counts {
  int width = 0, height = 0;
  int sand = 0;       // the ground
  int food = 0;       // apple reds and cheese yellows
  int foodPanel = 0;  // the dark food panel, top left beside the menu's corner
  // The store buttons in the bottom band, left and right: in their colour while they
  // can be paid, solid grey while they cannot.
  int green = 0;  // the buy-worker button
  int blue = 0;   // the bigger-store button
};

Counts Classify(const PixelImage& image) {
  Counts c;
  c.width = image.width;
  c.height = image.height;
  const int w = image.width, h = image.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto [r, g, b] = scene_picture::At(image, x, y);
      if (r > 150 && r > g + 20 && g > b + 25 && b > 50) ++c.sand;
      const bool hudBand = y < h * 14 / 100 || y > h * 80 / 100;
      if (!hudBand && ((r > 170 && g < 90 && b < 80) || (r > 210 && g > 165 && b < 90))) ++c.food;
      if (x < w * 3 / 10 && y < h / 8 && r < 90 && g < 70 && b < 50) ++c.foodPanel;
      const bool grey = std::max({r, g, b}) - std::min({r, g, b}) < 14 && r > 50 && r < 210;
      if (y > h * 80 / 100 && x < w / 2 && (grey || (g > r + 15 && g > b + 15))) ++c.green;
      if (y > h * 80 / 100 && x >= w / 2 && (grey || (b > r + 25 && b > g))) ++c.blue;
    }
  return c;
}

// Every ant out in the open: the middle of its abdomen, through the main camera,
// must show the abdomen's own colour over most of a small disc. Left out: ants the
// game has hidden in the hole, ants over the hole's mouth (as dark as an ant), and
// ants under the HUD.
Sightings SeeAnts(const PixelImage& image) {
  Sightings seen;
  const engine::Camera* camera = engine::Camera::GetMain();
  const HoleSpawner* hole = HoleSpawner::Instance();
  if (!camera || !hole) return seen;
  const engine::Vec3 holeAt = hole->GetTransform().GetPosition();
  for (const AntWorker* ant : engine::FindComponents<AntWorker>()) {
    const engine::SceneObject* graphic = ant->_graphic.Get();
    if (!graphic || !graphic->IsActiveInHierarchy()) continue;
    const engine::Transform* abdomen = graphic->GetTransform().Find("Abdomen");
    if (!abdomen) {
      ADD_FAILURE() << "an ant without an abdomen";
      continue;
    }
    const auto* mesh = abdomen->GetSceneObject().GetComponent<engine::MeshRenderer>();
    const engine::Vec3 centre = abdomen->GetPosition();
    const engine::Vec3 size = abdomen->GetLossyScale();
    const engine::Vec2 offset(centre.x - holeAt.x, centre.z - holeAt.z);
    if (glm::length(offset) < hole->_rimSize + 0.5f * size.z) continue;
    const auto at = scene_picture::Project(*camera, centre);
    if (!mesh || !at || scene_picture::UnderHud(*at)) continue;
    const float radius = scene_picture::PixelsAcross(*camera, centre, 0.3f * size.x);
    const engine::Color colour = mesh->GetColor();
    const float share = scene_picture::Share(
        image, *at, radius, [&](const scene_picture::Rgb& p) { return scene_picture::IsShadeOf(p, colour); });
    seen.Add(share >= 0.5f, *at);
  }
  return seen;
}

std::vector<engine::SceneObject*> AntBodies() {
  std::vector<engine::SceneObject*> out;
  for (AntWorker* ant : engine::FindComponents<AntWorker>(true))
    if (ant->_graphic) out.push_back(ant->_graphic.Get());
  return out;
}

// Three moments of the bot's play; at each, the ants are looked for in the picture,
// and again in a frame with every ant left undrawn, where they must not be found.
TEST(AntShots, TheColonyInPlayShowsItsAntsFoodAndButtons) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  scene_picture::ScenePlay play;
  ASSERT_TRUE(play.Start("AntColony", true));
  Sightings ants, hiddenAnts;
  PixelImage last;
  for (double at : {20.0, 25.0, 30.0}) {
    play.RunTo(at);
    last = play.Picture();
    ants.Add(SeeAnts(last));
    scene_picture::Unseen unseen(AntBodies());
    play.Step();  // the next frame, drawn without the ants
    hiddenAnts.Add(SeeAnts(play.Picture()));
  }
  EXPECT_TRUE(ants.Shows(8, 0.8f)) << "ants out on the sand: " << ants.Describe() << "; picture "
                                   << scene_picture::Keep(last, "ant-colony.png");
  EXPECT_GE(hiddenAnts.checked, 8);
  EXPECT_LE(hiddenAnts.seen * 10, hiddenAnts.checked) << "with no ant drawn: " << hiddenAnts.Describe();

  const Counts c = Classify(last);
  ASSERT_GT(c.width, 0) << "no picture";
  const int total = c.width * c.height;
  EXPECT_GT(c.sand, total / 3) << "mostly sandy ground";
  EXPECT_GT(c.food, 1500) << "food heaps around the hole";
  EXPECT_GT(c.foodPanel, 4000) << "the food panel";
  EXPECT_GT(c.green, 3000) << "the buy-worker button, solid also while it cannot be paid";
  EXPECT_GT(c.blue, 3000) << "the bigger-store button, solid also while it cannot be paid";
}

// The card pops up at the start and stays up for its show time: early on it must
// show beside the hole's range, and none of its cream may lie over the range, where
// the ants walk in and out of the hole.
TEST(AntShots, AtTheStartTheHolesCardStandsBesideTheRangeClearOfTheAnts) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  scene_picture::ScenePlay play;
  ASSERT_TRUE(play.Start("AntColony", false));
  play.RunTo(1.5);
  const PixelImage image = play.Picture();
  const Counts c = Classify(image);
  ASSERT_GT(c.width, 0) << "no picture";
  EXPECT_GT(c.sand, c.width * c.height / 3);
  const engine::Camera* camera = engine::Camera::GetMain();
  const HoleSpawner* hole = HoleSpawner::Instance();
  ASSERT_TRUE(camera && hole);
  const engine::Vec3 at = hole->GetTransform().GetPosition();
  const auto centre = scene_picture::Project(*camera, at);
  ASSERT_TRUE(centre.has_value());
  // The range's disc on the picture, a little inside its dashed edge.
  const float radius = 0.9f * scene_picture::PixelsAcross(*camera, at, hole->_resourceDetectRange);
  int overRange = 0, beside = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto [r, g, b] = scene_picture::At(image, x, y);
      if (!(r > 235 && g > 228 && b > 205)) continue;
      if (std::hypot(x - centre->x, y - centre->y) < radius)
        ++overRange;
      else if (std::abs(y - centre->y) < radius)
        ++beside;
    }
  EXPECT_GT(beside, 4000) << "the hole's cream card beside the range; picture "
                          << scene_picture::Keep(image, "ant-card.png");
  EXPECT_LT(overRange, 150) << "nothing of the card over the range; picture "
                            << scene_picture::Keep(image, "ant-card.png");
}

}  // namespace
