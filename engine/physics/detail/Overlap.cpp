/*
 * Answers whether two placed primitives touch or intersect, with no contact points or depth. The
 * entry point at the end orders the pair by kind and hands it to one test per combination. The
 * round shapes reduce to a point or a segment plus a radius, so their tests compare a squared
 * distance with a squared radius and need no square root. Two boxes go through a separating-axis
 * test instead. Nothing is stored between calls, and a mesh on either side yields false.
 */
#include "engine/physics/detail/Overlap.h"

#include <cmath>
#include <utility>

namespace engine::physics_detail {
namespace {

struct Segment {
  Vec3 a, b;
};

// The ends are the cap centres, not the tips. With halfSegment 1 along an unrotated y axis and
// centre (0, 2, 0) they are (0, 1, 0) and (0, 3, 0).
Segment CapsuleSegment(const WorldShape& s) {
  Vec3 axis = s.basis[s.desc.axis] * s.desc.halfSegment;
  return {s.centre - axis, s.centre + axis};
}

Vec3 ClosestOnSegment(const Segment& s, const Vec3& p) {
  Vec3 ab = s.b - s.a;
  float len2 = glm::dot(ab, ab);
  // A capsule with no straight part has coinciding ends; dividing by len2 would then give no
  // usable parameter.
  if (len2 <= 1e-12f) return s.a;
  float t = math::Clamp01(glm::dot(p - s.a, ab) / len2);
  return s.a + ab * t;
}

// Squared distance between two segments (closest points by clamped parameters).
float SegmentSegmentDist2(const Segment& s1, const Segment& s2) {
  Vec3 d1 = s1.b - s1.a, d2 = s2.b - s2.a, r = s1.a - s2.a;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  const float eps = 1e-12f;
  if (a <= eps && e <= eps) {
    Vec3 d = s1.a - s2.a;
    return glm::dot(d, d);
  }
  if (a <= eps) {
    t = math::Clamp01(f / e);
  } else {
    float c = glm::dot(d1, r);
    if (e <= eps) {
      s = math::Clamp01(-c / a);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have a denominator near zero and no single closest pair, so s starts at
      // 0 and t is worked out from it.
      s = denom > eps ? math::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Once t is pinned to an end, the earlier s no longer matches it, so s is solved again for
      // that end point.
      if (t < 0.0f) {
        t = 0.0f;
        s = math::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = math::Clamp01((b - c) / a);
      }
    }
  }
  Vec3 d = (s1.a + d1 * s) - (s2.a + d2 * t);
  return glm::dot(d, d);
}

// Squared distance from a point to a box.
float PointBoxDist2(const Vec3& p, const WorldShape& box) {
  // The transpose undoes the rotation only while the basis columns are unit length and
  // perpendicular; scale belongs in halfExtents.
  Vec3 local = glm::transpose(box.basis) * (p - box.centre);
  const Vec3& h = box.desc.halfExtents;
  // A point inside the box clamps to itself and gives 0. With half extents of 1, local (3, 0.5, 0)
  // clamps to (1, 0.5, 0), a squared distance of 4.
  Vec3 clamped = glm::clamp(local, -h, h);
  Vec3 d = local - clamped;
  return glm::dot(d, d);
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
  Vec3 d = a.centre - b.centre;
  float r = a.desc.radius + b.desc.radius;
  return glm::dot(d, d) <= r * r;
}

bool SphereBox(const WorldShape& s, const WorldShape& box) {
  return PointBoxDist2(s.centre, box) <= s.desc.radius * s.desc.radius;
}

bool SphereCapsule(const WorldShape& s, const WorldShape& c) {
  Vec3 d = s.centre - ClosestOnSegment(CapsuleSegment(c), s.centre);
  float r = s.desc.radius + c.desc.radius;
  return glm::dot(d, d) <= r * r;
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b) {
  float r = a.desc.radius + b.desc.radius;
  return SegmentSegmentDist2(CapsuleSegment(a), CapsuleSegment(b)) <= r * r;
}

// The distance from a box to a point moving along a segment is convex in the
// segment parameter, so a golden-section search finds its minimum.
bool CapsuleBox(const WorldShape& c, const WorldShape& box) {
  // The capsule lies inside a sphere around its centre: far boxes are ruled out at once.
  float reach = c.desc.radius + c.desc.halfSegment;
  if (PointBoxDist2(c.centre, box) > reach * reach) return false;
  Segment seg = CapsuleSegment(c);
  float r2 = c.desc.radius * c.desc.radius;
  auto f = [&](float t) { return PointBoxDist2(seg.a + (seg.b - seg.a) * t, box); };
  float fa = f(0.0f), fb = f(1.0f);
  // The search below samples only interior points, so both ends are tested first.
  if (fa <= r2 || fb <= r2) return true;
  // This ratio lets one of the two inner samples be reused after each narrowing, so a pass costs
  // one new distance. The interval falls below 1e-6 after about 29 passes, before the cap of 40.
  const float g = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
    if (f1 <= r2 || f2 <= r2) return true;
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = f(x2);
    }
  }
  return std::min(f1, f2) <= r2;
}

// Separating-axis test for two oriented boxes (15 axes).
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  const Vec3& ea = a.desc.halfExtents;
  const Vec3& eb = b.desc.halfExtents;
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.basis[i], b.basis[j]);
      // The epsilon keeps near-parallel edges from producing a false separating axis.
      absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  Vec3 tw = b.centre - a.centre;
  // The offset between centres is expressed in a's axes, the frame R also uses.
  float t[3] = {glm::dot(tw, a.basis[0]), glm::dot(tw, a.basis[1]), glm::dot(tw, a.basis[2])};
  for (int i = 0; i < 3; ++i) {
    float ra = ea[i];
    float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // Aligned boxes with half extents of 1 reach 2 together: centres 2.5 apart on this axis are
    // separated, while exactly 2 still counts as touching.
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    float rb = eb[j];
    float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(tj) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // The offset projected on the cross product of a's axis i and b's axis j. That axis is not
      // normalised, which is fine because ra and rb carry the same length factor.
      float d = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(d) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  const WorldShape* x = &a;
  const WorldShape* y = &b;
  // Order the pair so that x's kind is the lower one: Sphere < Box < Capsule.
  if (static_cast<int>(x->desc.kind) > static_cast<int>(y->desc.kind)) std::swap(x, y);
  // Mesh is the highest kind, so after the swap it reaches a default or fails the capsule check.
  switch (x->desc.kind) {
    case ShapeKind::Sphere:
      switch (y->desc.kind) {
        case ShapeKind::Sphere:
          return SphereSphere(*x, *y);
        case ShapeKind::Box:
          return SphereBox(*x, *y);
        case ShapeKind::Capsule:
          return SphereCapsule(*x, *y);
        default:
          return false;
      }
    case ShapeKind::Box:
      switch (y->desc.kind) {
        case ShapeKind::Box:
          return BoxBox(*x, *y);
        case ShapeKind::Capsule:
          // The capsule goes first here, so the ordered pair is passed in reverse.
          return CapsuleBox(*y, *x);
        default:
          return false;
      }
    case ShapeKind::Capsule:
      return y->desc.kind == ShapeKind::Capsule && CapsuleCapsule(*x, *y);
    default:
      return false;
  }
}

}  // namespace engine::physics_detail
