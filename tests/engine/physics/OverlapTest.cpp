// The yes/no shape tests used for trigger pairs, checked against Bullet's own
// distance solver on random placements (cases too close to touching are skipped).
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/physics/detail/Overlap.h"

namespace {

using namespace engine;
using engine::physics_detail::Overlaps;
using engine::physics_detail::WorldShape;

struct Placed {
  WorldShape shape;
  std::unique_ptr<btConvexShape> bullet;  // the same shape for the reference answer
  btTransform pose;
};

Placed Random(ShapeKind kind, std::mt19937& rng) {
  std::uniform_real_distribution<float> size(0.1f, 1.5f), pos(-2.0f, 2.0f), angle(0.0f, 360.0f);
  // Drawn one statement at a time, last coordinate first: the order in which a call's
  // arguments are worked out is the compiler's choice, and the cases must not be.
  auto draw3 = [&rng](auto& dist) {
    float z = dist(rng), y = dist(rng), x = dist(rng);
    return Vec3(x, y, z);
  };
  Placed p;
  p.shape.desc.kind = kind;
  const Vec3 euler = draw3(angle);
  Quat rot = math::Euler(euler.x, euler.y, euler.z);
  p.shape.centre = draw3(pos);
  p.shape.basis = glm::mat3_cast(rot);
  p.pose = btTransform(btQuaternion(rot.x, rot.y, rot.z, rot.w),
                       btVector3(p.shape.centre.x, p.shape.centre.y, p.shape.centre.z));
  switch (kind) {
    case ShapeKind::Sphere:
      p.shape.desc.radius = size(rng);
      p.bullet = std::make_unique<btSphereShape>(p.shape.desc.radius);
      break;
    case ShapeKind::Box: {
      Vec3 h = draw3(size);
      p.shape.desc.halfExtents = h;
      auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
      box->setMargin(0.0f);  // sharp corners, as ours
      p.bullet = std::move(box);
      break;
    }
    case ShapeKind::Capsule: {
      p.shape.desc.radius = size(rng) * 0.5f;
      p.shape.desc.halfSegment = size(rng);
      p.shape.desc.axis = std::uniform_int_distribution<int>(0, 2)(rng);
      float r = p.shape.desc.radius, h = 2.0f * p.shape.desc.halfSegment;
      if (p.shape.desc.axis == 0)
        p.bullet = std::make_unique<btCapsuleShapeX>(r, h);
      else if (p.shape.desc.axis == 1)
        p.bullet = std::make_unique<btCapsuleShape>(r, h);
      else
        p.bullet = std::make_unique<btCapsuleShapeZ>(r, h);
      break;
    }
    default:
      break;
  }
  return p;
}

struct AnyPoint : btDiscreteCollisionDetectorInterface::Result {
  bool hit = false;
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3&, const btVector3&, btScalar) override { hit = true; }
};

// Two boxes, grown (or shrunk) by `pad`, by Bullet's dedicated box-box test.
bool BoxesOverlap(const Placed& a, const Placed& b, float pad) {
  auto grown = [pad](const Placed& p) {
    Vec3 h = p.shape.desc.halfExtents + Vec3(pad);
    btBoxShape box(btVector3(h.x, h.y, h.z));
    box.setMargin(0.0f);
    return box;
  };
  btBoxShape ba = grown(a), bb = grown(b);
  btBoxBoxDetector detector(&ba, &bb);
  btDiscreteCollisionDetectorInterface::ClosestPointInput in;
  in.m_transformA = a.pose;
  in.m_transformB = b.pose;
  AnyPoint out;
  detector.getClosestPoints(in, out, nullptr);
  return out.hit;
}

// Bullet's answer: GJK distance between the cores, less the rounding margins; for two
// boxes (no margin, where GJK can misjudge) the box-box test. Returns false when the
// shapes are too close to touching to call.
bool Reference(const Placed& a, const Placed& b, bool& overlapping) {
  if (a.shape.desc.kind == ShapeKind::Box && b.shape.desc.kind == ShapeKind::Box) {
    overlapping = BoxesOverlap(a, b, 0.0f);
    return BoxesOverlap(a, b, 1e-3f) == BoxesOverlap(a, b, -1e-3f);
  }
  btGjkEpaSolver2::sResults r;
  if (!btGjkEpaSolver2::Distance(a.bullet.get(), a.pose, b.bullet.get(), b.pose, btVector3(1, 0, 0), r)) {
    overlapping = true;  // the cores themselves intersect
    return true;
  }
  float gap = r.distance - a.bullet->getMargin() - b.bullet->getMargin();
  overlapping = gap <= 0.0f;
  return std::fabs(gap) > 2e-3f;
}

TEST(OverlapTest, AgreesWithBulletsDistanceSolverForEveryPairOfKinds) {
  const ShapeKind kinds[] = {ShapeKind::Sphere, ShapeKind::Box, ShapeKind::Capsule};
  std::mt19937 rng(1234);
  for (ShapeKind ka : kinds)
    for (ShapeKind kb : kinds) {
      int checked = 0, hits = 0, mismatches = 0;
      for (int i = 0; i < 3000; ++i) {
        Placed a = Random(ka, rng), b = Random(kb, rng);
        bool expected;
        if (!Reference(a, b, expected)) continue;
        ++checked;
        hits += expected;
        bool got = Overlaps(a.shape, b.shape);
        if (got != expected && ++mismatches <= 3)
          ADD_FAILURE() << "kinds " << int(ka) << "/" << int(kb) << " case " << i << ": expected " << expected;
      }
      SCOPED_TRACE(testing::Message() << "kinds " << int(ka) << "/" << int(kb));
      EXPECT_EQ(mismatches, 0);
      // Both answers must be well represented for the comparison to mean something.
      EXPECT_GT(hits, checked / 10);
      EXPECT_LT(hits, checked - checked / 10);
    }
}

TEST(OverlapTest, TouchingCountsAsOverlapping) {
  WorldShape a, b;
  a.desc.kind = b.desc.kind = ShapeKind::Box;
  a.desc.halfExtents = b.desc.halfExtents = Vec3(0.5f);
  b.centre = Vec3(1.0f, 0.0f, 0.0f);
  EXPECT_TRUE(Overlaps(a, b));
  b.centre.x = 1.001f;
  EXPECT_FALSE(Overlaps(a, b));
}

}  // namespace
