// A tree of the truck game's start grove in pictures drawn by this program (under
// Xvfb), the camera set beside it: frames a moment apart show the tree the same while
// nothing happens to it; after a blow (the event a worker's hit raises) its crown has
// moved, leaning away from the truck's side; a few seconds later it stands as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ScenePicture.h"
#include "engine/render/TextLabel3D.h"
#include "game/core/PlayEvents.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/Truck.h"
#include "scenes/truck/TruckParts.h"

namespace {

using engine::Vec3;
using engine::gl::PixelImage;
using scene_picture::Rgb;

// Where the camera stands: level with the crown, off to the side of the way a blow
// from the truck pushes the tree, so that the lean shows across the picture.
struct View {
  Vec3 eye, target;
};

// Labels over things (the tutorial's bobbing arrow among them) are left out.
PixelImage Draw(const View& view) {
  engine::Camera* camera = engine::Camera::GetMain();
  camera->GetTransform().SetPosition(view.eye);
  camera->GetTransform().SetForward(engine::math::Normalize(view.target - view.eye));
  std::vector<engine::Component*> off;
  for (engine::TextLabel3D* l : engine::FindComponents<engine::TextLabel3D>()) off.push_back(l);
  for (engine::Component* c : off) c->SetEnabled(false);
  scene_picture::Gpu& gpu = scene_picture::SharedGpu();
  gpu.target.Bind();
  gpu.renderer.DrawFrame({scene_picture::kWidth, scene_picture::kHeight});
  for (engine::Component* c : off) c->SetEnabled(true);
  return gpu.target.Read();
}

// The picture's box around the tree (its crown reaches 4.5 m up and 1.2 m out).
struct Box {
  int x0 = scene_picture::kWidth, y0 = scene_picture::kHeight, x1 = 0, y1 = 0;
};
Box BoxAround(const Vec3& foot) {
  Box b;
  const engine::Camera& camera = *engine::Camera::GetMain();
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = foot + Vec3((i & 1) ? 2.0f : -2.0f, (i & 2) ? 5.0f : 0.0f, (i & 4) ? 2.0f : -2.0f);
    if (const auto p = scene_picture::Project(camera, corner)) {
      b.x0 = std::min(b.x0, static_cast<int>(p->x)), b.y0 = std::min(b.y0, static_cast<int>(p->y));
      b.x1 = std::max(b.x1, static_cast<int>(p->x)), b.y1 = std::max(b.y1, static_cast<int>(p->y));
    }
  }
  return b;
}

bool IsTree(const Rgb& c) {
  return scene_picture::IsShadeOf(c, islehaul::truck::kLeaves) || scene_picture::IsShadeOf(c, islehaul::truck::kTrunk);
}

// Pixels of the box that show the tree (its leaves or trunk) in one picture and not in
// the other: the sea behind it ripples, the tree itself only moves when it is hit.
int TreeChange(const PixelImage& a, const PixelImage& b, const Box& box) {
  int n = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x)
      n += IsTree(scene_picture::At(a, x, y)) != IsTree(scene_picture::At(b, x, y));
  return n;
}

// Where the leaves are in the box: the mean column of the pixels of their colour,
// in the box's upper part (the crown), and how many there are.
struct Crown {
  float x = 0.0f;
  int pixels = 0;
};
Crown CrownOf(const PixelImage& image, const Box& box) {
  Crown c;
  double sum = 0.0;
  for (int y = box.y0; y <= (box.y0 + box.y1) / 2; ++y)
    for (int x = box.x0; x <= box.x1; ++x)
      if (scene_picture::IsShadeOf(scene_picture::At(image, x, y), islehaul::truck::kLeaves)) {
        sum += x;
        ++c.pixels;
      }
  c.x = c.pixels ? static_cast<float>(sum / c.pixels) : 0.0f;
  return c;
}

void Keep(const char* name, const PixelImage& image) {
  if (const char* dir = std::getenv("ISLEHAUL_MOTION_SHOTS")) {
    std::string error;
    engine::gl::WritePng(std::string(dir) + "/" + name + ".png", image, error);
  }
}

TEST(MotionShots, ATreeHitChangesItsPoseBetweenTwoFramesAndStandsStillWithoutOne) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  scene_picture::ScenePlay play;
  ASSERT_TRUE(play.Start("WoodCollect", false));
  play.RunTo(3.0);
  ResourceHolder* tree = nullptr;
  for (ResourceHolder* node : engine::FindComponents<ResourceHolder>())
    if (node->GetName() == "StartTree5") tree = node;  // the grove's outermost tree, clear of the others
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(Truck::Instance(), nullptr);
  const Vec3 foot = tree->GetTransform().GetPosition();
  Vec3 away = foot - Truck::Instance()->GetTransform().GetPosition();
  away.y = 0.0f;
  away = engine::math::Normalize(away);
  const Vec3 side = engine::math::Normalize(glm::cross(engine::math::kUp, away));
  const View view{foot + side * 11.0f + Vec3(0.0f, 3.5f, 0.0f), foot + Vec3(0.0f, 2.5f, 0.0f)};

  const PixelImage first = Draw(view);
  const Box box = BoxAround(foot);
  ASSERT_GT(box.x1 - box.x0, 100);
  const Crown standing = CrownOf(first, box);
  ASSERT_GT(standing.pixels, 2000) << "no tree in the picture";
  // Which way the picture's columns run along `away`.
  const engine::Camera& camera = *engine::Camera::GetMain();
  const float awayOnScreen = scene_picture::Project(camera, foot + Vec3(0.0f, 3.0f, 0.0f) + away)->x -
                             scene_picture::Project(camera, foot + Vec3(0.0f, 3.0f, 0.0f))->x;
  ASSERT_GT(std::fabs(awayOnScreen), 20.0f);

  // A fifth of a second with nothing happening to it.
  for (int f = 0; f < 12; ++f) play.Step();
  const PixelImage unhit = Draw(view);
  EXPECT_EQ(TreeChange(first, unhit, box), 0) << "the tree moved with no blow";
  EXPECT_NEAR(CrownOf(unhit, box).x, standing.x, 0.1f);

  // The blow, and a tenth of a second after it.
  PlayEvents::Raise(PlayEvent::NodeHit, tree);
  for (int f = 0; f < 6; ++f) play.Step();
  const PixelImage hit = Draw(view);
  Keep("standing", first);
  Keep("unhit", unhit);
  Keep("hit", hit);
  EXPECT_GT(TreeChange(first, hit, box), standing.pixels / 10) << "the blow did not show";
  const float moved = CrownOf(hit, box).x - standing.x;
  EXPECT_GT(moved * (awayOnScreen > 0.0f ? 1.0f : -1.0f), 3.0f)
      << "the crown moved " << moved << " px, not away from the truck";

  // It swings back and stands as it did.
  play.RunTo(engine::Time::GetTimeAsDouble() + 4.0);
  const PixelImage after = Draw(view);
  Keep("after", after);
  EXPECT_EQ(TreeChange(first, after, box), 0) << "not upright again";
}

}  // namespace
