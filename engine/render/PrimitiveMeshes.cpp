/*
 * Builds flat-shaded meshes from two sources: faces laid out directly for the box and plane, and a
 * profile turned around the Y axis for the round shapes. Both end in AddTriangle, which computes
 * the normal and appends vertices and indices to the first submesh. Round shapes let it correct
 * the winding, while the box and plane must pass their corners in the right order. Get builds each
 * unit mesh on first request and hands out the stored one afterwards.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <array>
#include <vector>

namespace engine {
namespace {

// Appends one flat triangle; `outward` turns it so its normal points away from the
// origin (every primitive here is convex around the origin).
void AddTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, bool outward) {
  // The length of this cross product is twice the triangle's area, so the check below drops
  // slivers before the division by len.
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-9f) return;  // degenerate (a pole of a lathe)
  n /= len;
  // The corner sum is three times the centroid, and only the sign of the dot product matters.
  // Swapping b and c reverses the winding, so their UVs must swap too.
  if (outward && glm::dot(n, a + b + c) < 0.0f) {
    std::swap(b, c);
    std::swap(ub, uc);
    n = -n;
  }
  auto base = static_cast<uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c});
  m.normals.insert(m.normals.end(), {n, n, n});
  m.uvs.insert(m.uvs.end(), {ua, ub, uc});
  m.submeshes[0].insert(m.submeshes[0].end(), {base, base + 1, base + 2});
}

// Revolves a profile of (radius, y) points, top to bottom, around the Y axis.
Mesh Lathe(const std::vector<Vec2>& profile, int segments) {
  Mesh m;
  // Fewer than three columns could not enclose any volume.
  segments = std::max(3, segments);
  auto at = [&](size_t k, int j) {
    j %= segments;  // the seam reuses the first column exactly, so the mesh has no crack
    float theta = 2.0f * math::kPi * static_cast<float>(j) / static_cast<float>(segments);
    return Vec3(profile[k].x * std::cos(theta), profile[k].y, profile[k].x * std::sin(theta));
  };
  float last = static_cast<float>(profile.size() - 1);
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    // v falls from 1 to 0 by point index, not by distance along the profile: with four points the
    // rows sit at 1, 2/3, 1/3 and 0.
    float v0 = 1.0f - static_cast<float>(k) / last, v1 = 1.0f - static_cast<float>(k + 1) / last;
    for (int j = 0; j < segments; ++j) {
      float u0 = static_cast<float>(j) / static_cast<float>(segments);
      // In the last column u1 is 1 although the position wraps to column 0, so the texture does
      // not run backwards across the seam.
      float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
      Vec3 a = at(k, j), b = at(k, j + 1), c = at(k + 1, j + 1), d = at(k + 1, j);
      // At a top pole a equals b and this triangle vanishes; at a bottom pole c equals d and the
      // next one does. That leaves one triangle per column there.
      AddTriangle(m, a, b, c, {u0, v0}, {u1, v0}, {u1, v1}, true);
      AddTriangle(m, a, c, d, {u0, v0}, {u1, v1}, {u0, v1}, true);
    }
  }
  return m;
}

// Quarter-circle profile points from the pole (exclusive of nothing) to the equator.
void AppendArc(std::vector<Vec2>& profile, float radius, float centerY, int rings, bool top) {
  for (int i = 0; i <= rings; ++i) {
    // The bottom arc counts down so that the profile keeps going from top to bottom. With 4 rings
    // the top visits 0, 22.5, 45, 67.5 and 90 degrees, and the bottom the same angles in reverse.
    float phi = 0.5f * math::kPi * static_cast<float>(top ? i : rings - i) / static_cast<float>(rings);
    float y = radius * std::cos(phi);
    profile.emplace_back(radius * std::sin(phi), top ? centerY + y : centerY - y);
  }
}

}  // namespace

std::string_view PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return "Box";
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Cone:
      return "Cone";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Plane:
      return "Plane";
  }
  return "?";
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Get(PrimitiveType type) {
  // Indexed by the enum's value, so the size must grow with PrimitiveType.
  static std::array<std::shared_ptr<const Mesh>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) {
    switch (type) {
      case PrimitiveType::Box:
        slot = std::make_shared<const Mesh>(BuildBox(Vec3(1.0f)));
        break;
      case PrimitiveType::Sphere:
        slot = std::make_shared<const Mesh>(BuildSphere(0.5f));
        break;
      case PrimitiveType::Cylinder:
        slot = std::make_shared<const Mesh>(BuildCylinder(0.5f, 1.0f));
        break;
      case PrimitiveType::Cone:
        slot = std::make_shared<const Mesh>(BuildCone(0.5f, 1.0f));
        break;
      case PrimitiveType::Capsule:
        slot = std::make_shared<const Mesh>(BuildCapsule(0.5f, 2.0f));
        break;
      case PrimitiveType::Plane:
        slot = std::make_shared<const Mesh>(BuildPlane(Vec2(1.0f)));
        break;
    }
  }
  return slot;
}

Mesh PrimitiveMeshes::BuildBox(const Vec3& size) {
  Mesh m;
  Vec3 h = size * 0.5f;
  const Vec3 axes[3] = {math::kRight, math::kUp, math::kForward};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n = axes[axis] * sign;
      Vec3 u = axes[(axis + 1) % 3];
      // For the +X face u is +Y and v is +Z. With sign -1 v flips as well, which keeps the winding
      // outward, so AddTriangle needs no correction.
      Vec3 v = glm::cross(n, u);  // cross(u, v) == n
      Vec3 c = n * h;
      // Each axis picks out its own half extent: size (2, 4, 6) puts the +X face at x = 1,
      // reaching 2 along Y and 3 along Z.
      Vec3 hu = u * h, hv = v * h;
      Vec3 p0 = c - hu - hv, p1 = c + hu - hv, p2 = c + hu + hv, p3 = c - hu + hv;
      AddTriangle(m, p0, p1, p2, {0, 0}, {1, 0}, {1, 1}, false);
      AddTriangle(m, p0, p2, p3, {0, 0}, {1, 1}, {0, 1}, false);
    }
  }
  return m;
}

Mesh PrimitiveMeshes::BuildSphere(float radius, int segments, int rings) {
  // A single ring would join pole to pole and leave no surface.
  rings = std::max(2, rings);
  std::vector<Vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    float phi = math::kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.emplace_back(radius * std::sin(phi), radius * std::cos(phi));
  }
  // The float sine of pi is not exactly zero; exact zeros collapse the pole points so that their
  // empty triangles are dropped.
  profile.front().x = profile.back().x = 0.0f;
  return Lathe(profile, segments);
}

Mesh PrimitiveMeshes::BuildCylinder(float radius, float height, int segments) {
  float y = height * 0.5f;
  // The first and last profile segments run between the axis and the rim, and so become the caps.
  return Lathe({{0, y}, {radius, y}, {radius, -y}, {0, -y}}, segments);
}

Mesh PrimitiveMeshes::BuildCone(float radius, float height, int segments) {
  float y = height * 0.5f;
  return Lathe({{0, y}, {radius, -y}, {0, -y}}, segments);
}

Mesh PrimitiveMeshes::BuildCapsule(float radius, float height, int segments, int capRings) {
  capRings = std::max(1, capRings);
  // Height includes both caps: radius 0.5 and height 2 put the cap centres at y = 0.5 and -0.5. A
  // height below twice the radius gives a sphere of that radius, taller than asked.
  float body = std::max(0.0f, height * 0.5f - radius);
  std::vector<Vec2> profile;
  AppendArc(profile, radius, body, capRings, true);
  // Both arcs include their equator, and the segment between those two points becomes the straight
  // side.
  AppendArc(profile, radius, -body, capRings, false);
  profile.front().x = profile.back().x = 0.0f;
  return Lathe(profile, segments);
}

Mesh PrimitiveMeshes::BuildPlane(const Vec2& size) {
  Mesh m;
  float x = size.x * 0.5f, z = size.y * 0.5f;
  // The plane passes through the origin, so the outward test could not tell its sides apart; this
  // corner order itself yields a +Y normal.
  Vec3 a(-x, 0, -z), b(-x, 0, z), c(x, 0, z), d(x, 0, -z);
  AddTriangle(m, a, b, c, {0, 0}, {0, 1}, {1, 1}, false);
  AddTriangle(m, a, c, d, {0, 0}, {1, 1}, {1, 0}, false);
  return m;
}

}  // namespace engine
