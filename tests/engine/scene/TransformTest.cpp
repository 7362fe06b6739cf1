/*
 * Checks how transforms combine along a parent chain and how changes reach the children. The first
 * tests compare poses with values worked out by hand, or two routes to the same pose with each
 * other. The last one runs a long repeatable series of random changes against a plain model. World
 * poses are cached, so many checks read a pose, change something above it and read again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/ExpectVec.h"

using namespace engine;

TEST(Transform, WorldPoseComposesParentPositionRotationAndScale) {
  App app;
  Transform& p = SceneObject::Create("p").GetTransform();
  Transform& c = SceneObject::Create("c").GetTransform();
  c.SetParent(&p, false);
  p.SetPosition({10, 0, 0});
  p.SetRotation(math::Euler(0, 90, 0));  // yaw right: local +Z becomes world +X
  p.SetLocalScale(Vec3(2));
  c.SetLocalPosition({0, 0, 1});
  // The local offset (0, 0, 1) is scaled by 2, turned onto +X by the yaw and moved by the parent:
  // 10 + 2 = 12.
  ExpectNear(c.GetPosition(), {12, 0, 0});
  ExpectNear(c.GetForward(), {1, 0, 0});
  ExpectNear(c.GetLossyScale(), {2, 2, 2});
  // Moving the parent moves the cached child pose too.
  p.SetPosition({0, 5, 0});
  ExpectNear(c.GetPosition(), {2, 5, 0});
  c.SetPosition({0, 5, 4});
  // Setting a world position solves for the local one. The offset from the parent is (0, 0, 4);
  // undoing the yaw gives (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
  ExpectNear(c.GetLocalPosition(), {-2, 0, 0});
}

// The combined setters give what the single ones give, under a turned, scaled parent.
TEST(Transform, CombinedSettersMatchTheSingleOnes) {
  App app;
  Transform& p = SceneObject::Create("p").GetTransform();
  p.SetPosition({3, 1, -2});
  p.SetRotation(math::Euler(10, 70, 0));
  // Unequal scales make an axis mix-up visible, which a uniform scale would hide.
  p.SetLocalScale(Vec3(2, 1, 0.5f));
  Transform& one = SceneObject::Create("one").GetTransform();
  Transform& two = SceneObject::Create("two").GetTransform();
  one.SetParent(&p, false);
  two.SetParent(&p, false);
  const Vec3 at(4, 0, 7);
  const Quat facing = math::Euler(0, -35, 5);
  one.SetRotation(facing);
  one.SetPosition(at);
  two.SetPositionAndRotation(at, facing);
  ExpectNear(two.GetPosition(), one.GetPosition());
  EXPECT_LT(math::Angle(two.GetRotation(), one.GetRotation()), 1e-3f);
  one.SetLocalRotation(facing);
  one.SetLocalScale({1, 3, 1});
  two.SetLocalRotationAndScale(facing, {1, 3, 1});
  EXPECT_LT(math::Angle(two.GetLocalRotation(), one.GetLocalRotation()), 1e-4f);
  EXPECT_EQ(two.GetLocalScale(), one.GetLocalScale());
  // Each marks a change once, children included.
  Transform& child = SceneObject::Create("child").GetTransform();
  child.SetParent(&two, false);
  const uint64_t before = child.GetChangeStamp();
  two.SetPositionAndRotation(at + Vec3(1, 0, 0), facing);
  // Position and rotation both pass through one call, so the child sees one step of its stamp, not
  // two.
  EXPECT_EQ(child.GetChangeStamp(), before + 1);
  ExpectNear(child.GetPosition(), two.GetPosition());
}

TEST(Transform, ReparentingKeepsWorldPoseOrLocalValues) {
  App app;
  Transform& a = SceneObject::Create("a").GetTransform();
  Transform& b = SceneObject::Create("b").GetTransform();
  Transform& c = SceneObject::Create("c").GetTransform();
  a.SetPosition({1, 2, 3});
  b.SetPosition({-5, 0, 0});
  b.SetRotation(math::Euler(0, 45, 0));
  c.SetParent(&a, false);
  c.SetLocalPosition({1, 0, 0});
  ExpectNear(c.GetPosition(), {2, 2, 3});
  // True keeps the world pose, so the local values must absorb the new parent's offset and its 45
  // degree turn.
  c.SetParent(&b, true);
  ExpectNear(c.GetPosition(), {2, 2, 3});
  EXPECT_NEAR(math::Angle(c.GetRotation(), math::Identity()), 0.0f, 1e-3f);
  // False keeps the local values instead, so the world position becomes whatever the new parent
  // makes of them.
  c.SetParent(&a, false);
  ExpectNear(c.GetPosition(), a.TransformPoint(c.GetLocalPosition()));
  c.SetParent(nullptr);
  EXPECT_EQ(c.GetParent(), nullptr);
  EXPECT_EQ(a.GetChildCount(), 0);
}

TEST(Transform, SiblingOrderAndCycles) {
  App app;
  Transform& p = SceneObject::Create("p").GetTransform();
  Transform& x = SceneObject::Create("x").GetTransform();
  Transform& y = SceneObject::Create("y").GetTransform();
  Transform& z = SceneObject::Create("z").GetTransform();
  for (Transform* t : {&x, &y, &z}) t->SetParent(&p);
  EXPECT_EQ(z.GetSiblingIndex(), 2);
  z.SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0), &z);
  EXPECT_EQ(p.GetChild(1), &x);
  // An index past the end means the last place: z, x, y becomes z, y, x.
  x.SetSiblingIndex(99);
  EXPECT_EQ(p.GetChild(2), &x);
  p.SetParent(&x);  // would make a cycle: refused
  EXPECT_EQ(p.GetParent(), nullptr);
  EXPECT_EQ(p.Find("y"), &y);
  EXPECT_EQ(p.Find("nope"), nullptr);
}

TEST(Transform, LookAtPointsForwardAtTarget) {
  App app;
  Transform& t = SceneObject::Create("t").GetTransform();
  t.SetPosition({1, 1, 1});
  t.LookAt({1, 1, 11});
  ExpectNear(t.GetForward(), {0, 0, 1});
  // From (1, 1, 1) the target lies 10 units along -X, so forward turns there while up stays +Y.
  t.LookAt({-9, 1, 1});
  ExpectNear(t.GetForward(), {-1, 0, 0});
  ExpectNear(t.GetUp(), {0, 1, 0});
}

// Random moves, reads and changes of parent on a small tree, checked after each
// against poses composed from scratch and stamps counted by hand: a stamp moves by
// one for each change to a transform or any above it at the time. Reads in between
// leave some parts of the tree cached and others stale, which is where a change
// that stops marking too early would show.
TEST(Transform, CachedPosesAndStampsFollowEveryChangeAbove) {
  App app;
  constexpr int kCount = 6;
  std::vector<Transform*> ts;
  for (int i = 0; i < kCount; ++i) ts.push_back(&SceneObject::Create("n" + std::to_string(i)).GetTransform());
  std::vector<uint64_t> expected(kCount);
  // Adds one to the expected stamp of i and of everything below it. This relies on IsChildOf being
  // true for a transform and itself; otherwise the changed node would not be counted.
  auto changed = [&](int i) {
    for (int k = 0; k < kCount; ++k)
      if (ts[static_cast<size_t>(k)]->IsChildOf(*ts[static_cast<size_t>(i)])) ++expected[static_cast<size_t>(k)];
  };
  for (int i = 0; i < kCount; ++i) expected[static_cast<size_t>(i)] = ts[static_cast<size_t>(i)]->GetChangeStamp();
  // Multiplies each ancestor's matrix on the left while walking up to the root, using local values
  // alone so that no cached pose can leak into the answer. The last column holds the world
  // position.
  auto scratch = [](const Transform& t) {
    Mat4 m(1.0f);
    for (const Transform* p = &t; p; p = p->GetParent())
      m = glm::translate(Mat4(1.0f), p->GetLocalPosition()) * glm::mat4_cast(p->GetLocalRotation()) *
          glm::scale(Mat4(1.0f), p->GetLocalScale()) * m;
    return Vec3(m[3]);
  };
  uint32_t seed = 12345;
  // A fixed seed makes every run repeat the same steps. Unsigned arithmetic wraps by definition,
  // and the shift drops the low bits, which repeat soonest in this kind of generator.
  auto next = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int step = 0; step < 400; ++step) {
    const int i = next(kCount);
    Transform& t = *ts[static_cast<size_t>(i)];
    // Ranges from -5.0 to 4.9, which keeps the scale in case 2 between 0.75 and 1.245. It never
    // reaches zero, so a world position can still be turned back into a local one.
    const float f = static_cast<float>(next(100)) * 0.1f - 5.0f;
    switch (next(6)) {
      case 0:
        t.SetLocalPosition({f, 1.0f, -f});
        changed(i);
        break;
      case 1:
        t.SetPositionAndRotation({f, 0.0f, 2.0f}, math::Euler(0.0f, 10.0f * f, 0.0f));
        changed(i);
        break;
      case 2:
        t.SetLocalRotationAndScale(math::Euler(f, 0.0f, 0.0f), Vec3(1.0f + 0.05f * f));
        changed(i);
        break;
      case 3: {
        Transform* parent = next(4) == 0 ? nullptr : ts[static_cast<size_t>(next(kCount))];
        // Worked out before the call, since SetParent changes what GetParent returns. Asking for
        // the present parent, for itself or for a node below it must leave the stamps alone.
        const bool moves = parent != t.GetParent() && !(parent && parent->IsChildOf(t));
        t.SetParent(parent, next(2) == 0);
        if (moves) changed(i);
        break;
      }
      // Covers 4 and 5, so about a third of the steps only read.
      default:
        (void)t.GetPosition();  // a read: caches this one and all above it
        break;
    }
    for (int k = 0; k < kCount; ++k) {
      const Transform& c = *ts[static_cast<size_t>(k)];
      ASSERT_EQ(c.GetChangeStamp(), expected[static_cast<size_t>(k)]) << "step " << step << " node " << k;
      // Reading every position here would leave the whole tree cached after each step and hide
      // stale poses, so about one node in three is compared.
      if (next(3) == 0) {
        ExpectNear(c.GetPosition(), scratch(c), 1e-3f);
        ASSERT_FALSE(testing::Test::HasFailure()) << "step " << step << " node " << k;
      }
    }
  }
}
