/*
 * Checks that a path turns a normalised position into a world point by distance travelled, and
 * that a cart carries its object along that path. Each test makes an App first, because the
 * objects made after it live in that App's world. MakePath supplies the same corner shape, open or
 * looped, and the carts advance only through App::Frame, so their positions follow from speed
 * times summed frame time.
 */
#include <gtest/gtest.h>

#include "engine/rig/DollyCart.h"
#include "engine/rig/DollyPath.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/ExpectVec.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

// An L of two 10-unit legs, lifted 5 units by its Transform.
DollyPath& MakePath(bool looped) {
  SceneObject& o = SceneObject::Create("Path");
  o.GetTransform().SetPosition({0, 5, 0});
  DollyPath& p = o.AddComponent<DollyPath>();
  p.SetWaypoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  p.SetLooped(looped);
  return p;
}

TEST(DollyPathTest, NormalisedPositionsAreSpacedByLength) {
  App app;
  DollyPath& open = MakePath(false);
  EXPECT_FLOAT_EQ(open.Length(), 20.0f);
  // t is a share of the 20 units: 0.25 is 5 units, half of the first leg, and 0.75 is 15, half of
  // the second. Outside 0..1 an open path holds its nearer end.
  struct Case {
    float t;
    Vec3 want;
  } cases[] = {{-0.5f, {0, 5, 0}},  {0, {0, 5, 0}},   {0.25f, {5, 5, 0}}, {0.5f, {10, 5, 0}},
               {0.75f, {10, 5, 5}}, {1, {10, 5, 10}}, {1.5f, {10, 5, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    ExpectNear(open.EvaluatePosition(c.t), c.want);
  }
  ExpectNear(open.EvaluateTangent(0.25f), {1, 0, 0});
  ExpectNear(open.EvaluateTangent(0.75f), {0, 0, 1});

  DollyPath& loop = MakePath(true);
  // The closing leg runs from (10, 0, 10) back to the origin, so it adds the diagonal, about 14.14
  // units.
  float len = 20.0f + std::sqrt(200.0f);
  EXPECT_NEAR(loop.Length(), len, 1e-4f);
  ExpectNear(loop.EvaluatePosition(1.0f), {0, 5, 0});  // closes back on the start
  ExpectNear(loop.EvaluatePosition(10.0f / len), {10, 5, 0});
  ExpectNear(loop.EvaluatePosition(1.0f + 5.0f / len), {5, 5, 0});
  ExpectNear(loop.EvaluatePosition(-5.0f / len), loop.EvaluatePosition(1.0f - 5.0f / len));
}

TEST(DollyCartTest, MovesByNormalisedSpeedAndStopsExactlyAtTheEnds) {
  App app;
  DollyPath& path = MakePath(false);
  SceneObject& o = SceneObject::Create("Cart");
  DollyCart& cart = o.AddComponent<DollyCart>();
  cart.SetPath(&path);
  ExpectNear(o.GetTransform().GetPosition(), {0, 5, 0});  // placed at position 0 at once

  cart.SetSpeed(0.5f);
  for (int i = 0; i < 60; ++i) app.Frame(kDt);  // 1 s
  EXPECT_NEAR(cart.GetPosition(), 0.5f, 1e-4f);
  ExpectNear(o.GetTransform().GetPosition(), {10, 5, 0}, 2e-3f);

  // 90 frames would add 0.75 to 0.5; the cart stops at 1 exactly and keeps its speed, so negating
  // that speed sends it back.
  for (int i = 0; i < 90; ++i) app.Frame(kDt);  // past the end
  EXPECT_EQ(cart.GetPosition(), 1.0f);
  EXPECT_EQ(cart.GetSpeed(), 0.5f);
  ExpectNear(o.GetTransform().GetPosition(), {10, 5, 10});

  cart.SetSpeed(-cart.GetSpeed());  // back and forth, as an idle camera does
  for (int i = 0; i < 150; ++i) app.Frame(kDt);
  EXPECT_EQ(cart.GetPosition(), 0.0f);
  ExpectNear(o.GetTransform().GetPosition(), {0, 5, 0});

  cart.SetPosition(0.75f);
  ExpectNear(o.GetTransform().GetPosition(), {10, 5, 5});
}

TEST(DollyCartTest, LoopedPathWrapsAndAlignTurnsTheCart) {
  App app;
  DollyPath& path = MakePath(true);
  SceneObject& o = SceneObject::Create("Cart");
  DollyCart& cart = o.AddComponent<DollyCart>();
  cart.SetPath(&path);
  cart.SetAlignToPath(true);
  cart.SetSpeed(0.5f);
  // 2.5 s at 0.5 gives 1.25, which wraps to 0.25.
  for (int i = 0; i < 150; ++i) app.Frame(kDt);  // 2.5 s: once round and a quarter on
  EXPECT_NEAR(cart.GetPosition(), 0.25f, 1e-3f);
  ExpectNear(o.GetTransform().GetPosition(), path.EvaluatePosition(cart.GetPosition()));
  ExpectNear(o.GetTransform().GetForward(), path.EvaluateTangent(cart.GetPosition()));
}

}  // namespace
