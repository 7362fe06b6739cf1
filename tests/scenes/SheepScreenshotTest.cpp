// Pictures of the herding scene drawn by this program as the window draws it
// (under Xvfb): a level before its run, and a run with fences drawn by the bot.
// The sheep and the fence pieces are looked for where the scene puts them, in the
// frame the picture shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ScenePicture.h"
#include "game/modes/sheep/AnimalUnit.h"

// The image reader, for the truck's pictures in this program, is compiled in here.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "game/core/Tags.h"

namespace {

using engine::gl::PixelImage;
using scene_picture::Rgb;
using scene_picture::Sightings;

// Share of the picture that is grass green.
float GrassShare(const PixelImage& image) {
  int grass = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto [r, g, b] = scene_picture::At(image, x, y);
      if (g > r + 25 && g > b + 40) ++grass;
    }
  return static_cast<float>(grass) / static_cast<float>(image.width * image.height);
}

// Every sheep on screen and in the open: the top of its wool (the highest part, the
// one a neighbour hides least), through the main camera, must show the wool's own
// colour over a good part of a small disc.
Sightings SeeSheep(const PixelImage& image) {
  Sightings seen;
  const engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) return seen;
  for (const AnimalUnit* sheep : engine::FindComponents<AnimalUnit>()) {
    const engine::MeshRenderer* wool = sheep->_renderer.Get();
    const engine::Transform* top = wool ? wool->GetTransform().GetParent()->Find("Top") : nullptr;
    if (!top) {
      ADD_FAILURE() << sheep->GetSceneObject().GetName() << " has no wool on top";
      continue;
    }
    const engine::Vec3 centre = top->GetPosition();
    const auto at = scene_picture::Project(*camera, centre);
    if (!at || scene_picture::UnderHud(*at)) continue;
    const float radius = scene_picture::PixelsAcross(*camera, centre, 0.25f);
    const engine::Color colour = wool->GetColor();
    const float share =
        scene_picture::Share(image, *at, radius, [&](const Rgb& p) { return scene_picture::IsShadeOf(p, colour); });
    seen.Add(share >= 0.5f, *at);
  }
  return seen;
}

// Every fence piece on screen: points along its two rails must show the rails'
// wood close by (a rail is a few pixels thick); a piece counts as seen when most
// of its points in the open do.
Sightings SeeFences(const PixelImage& image) {
  Sightings seen;
  const engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) return seen;
  for (const engine::SceneObject* piece : engine::FindAllWithTag(tags::Fence)) {
    int open = 0, wood = 0;
    std::optional<scene_picture::ImagePoint> first;
    for (const engine::Transform* part : piece->GetTransform().GetChildren()) {
      if (part->GetSceneObject().GetName() != "Rail") continue;
      const auto* mesh = part->GetSceneObject().GetComponent<engine::MeshRenderer>();
      if (!mesh) continue;
      const engine::Color colour = mesh->GetColor();
      for (float along : {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f}) {
        const engine::Vec3 point = part->TransformPoint(engine::Vec3(0.0f, 0.0f, along));
        const auto at = scene_picture::Project(*camera, point);
        if (!at || scene_picture::UnderHud(*at)) continue;
        if (!first) first = at;
        ++open;
        const float radius = std::max(2.0f, scene_picture::PixelsAcross(*camera, point, 0.16f));
        if (scene_picture::Share(image, *at, radius,
                                 [&](const Rgb& p) { return scene_picture::IsShadeOf(p, colour); }) > 0.0f)
          ++wood;
      }
    }
    if (open >= 5) seen.Add(wood * 10 >= open * 6, *first);
  }
  return seen;
}

std::vector<engine::SceneObject*> SheepBodies() {
  std::vector<engine::SceneObject*> out;
  for (AnimalUnit* sheep : engine::FindComponents<AnimalUnit>(true)) out.push_back(&sheep->GetSceneObject());
  return out;
}

std::vector<engine::SceneObject*> FencePieces() { return engine::FindAllWithTag(tags::Fence); }

TEST(SheepShots, BeforeTheRunTheMeadowAndItsFlockShow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  scene_picture::ScenePlay play;
  ASSERT_TRUE(play.Start("SheepHerding", false));
  play.RunTo(3.0);
  const PixelImage picture = play.Picture();
  EXPECT_GT(GrassShare(picture), 1.0f / 3.0f) << "mostly meadow";
  const Sightings sheep = SeeSheep(picture);
  EXPECT_TRUE(sheep.Shows(8, 0.8f)) << "the flock in its pen above the start panel: " << sheep.Describe()
                                    << "; picture " << scene_picture::Keep(picture, "sheep-before.png");
  const Sightings fences = SeeFences(picture);
  EXPECT_FALSE(fences.Shows(1, 0.8f)) << "no fence before Start: " << fences.Describe();

  scene_picture::Unseen unseen(SheepBodies());
  play.Step();
  const Sightings hidden = SeeSheep(play.Picture());
  EXPECT_GE(hidden.checked, 8);
  EXPECT_LE(hidden.seen * 10, hidden.checked) << "with no sheep drawn: " << hidden.Describe();
}

TEST(SheepShots, DuringTheRunDrawnFencesShow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  scene_picture::ScenePlay play;
  ASSERT_TRUE(play.Start("SheepHerding", true));
  play.RunTo(9.0);
  const PixelImage picture = play.Picture();
  EXPECT_GT(GrassShare(picture), 1.0f / 3.0f);
  const Sightings fences = SeeFences(picture);
  EXPECT_TRUE(fences.Shows(5, 0.8f)) << "fence pieces along the drawn strokes: " << fences.Describe() << "; picture "
                                     << scene_picture::Keep(picture, "sheep-fences.png");
  const Sightings sheep = SeeSheep(picture);
  EXPECT_TRUE(sheep.Shows(8, 2.0f / 3.0f)) << "the flock on its way: " << sheep.Describe() << "; picture "
                                           << scene_picture::Keep(picture, "sheep-fences.png");

  scene_picture::Unseen unseen(SheepBodies());
  scene_picture::Unseen unseenFences(FencePieces());
  play.Step();
  const PixelImage bare = play.Picture();
  const Sightings hiddenSheep = SeeSheep(bare), hiddenFences = SeeFences(bare);
  EXPECT_GE(hiddenSheep.checked, 8);
  EXPECT_LE(hiddenSheep.seen * 10, hiddenSheep.checked) << "with no sheep drawn: " << hiddenSheep.Describe();
  EXPECT_GE(hiddenFences.checked, 5);
  EXPECT_EQ(hiddenFences.seen, 0) << "with no fence drawn: " << hiddenFences.Describe();
}

}  // namespace
