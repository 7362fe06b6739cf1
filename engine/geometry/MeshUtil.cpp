/*
 * Welds, measures and checks triangle meshes, and carries a world-space plane into a mesh's own
 * space. The closedness test runs on the point ids from WeldPositions, so vertices split for their
 * normals still share edges, while volume and area read positions straight through the submesh
 * index triples. Nothing is cached: each call walks the mesh again.
 */
#include "engine/geometry/MeshUtil.h"

#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

struct PointKey {
  uint32_t x, y, z;
  bool operator==(const PointKey&) const = default;
};
struct PointKeyHash {
  size_t operator()(const PointKey& k) const {
    uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
    h ^= k.y + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= k.z + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
  }
};

uint32_t Bits(float f) {
  f += 0.0f;  // -0 and +0 are the same point
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

Bounds MeshBounds(const Mesh& mesh) {
  Bounds b;
  for (const Vec3& p : mesh.positions) b.Encapsulate(p);
  return b;
}

float SignedVolume(const Mesh& mesh) {
  // Sum of tetrahedra from the origin; doubles keep big meshes accurate.
  double v = 0.0;
  for (const auto& s : mesh.submeshes)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      glm::dvec3 a(mesh.positions[s[i]]), b(mesh.positions[s[i + 1]]), c(mesh.positions[s[i + 2]]);
      v += glm::dot(a, glm::cross(b, c));
    }
  // Each dot product is six times a tetrahedron's signed volume, hence the single division here.
  return static_cast<float>(v / 6.0);
}

std::vector<uint32_t> WeldPositions(const Mesh& mesh, std::vector<Vec3>* points) {
  std::unordered_map<PointKey, uint32_t, PointKeyHash> ids;
  ids.reserve(mesh.positions.size());
  std::vector<uint32_t> out(mesh.positions.size());
  if (points) points->clear();
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3& p = mesh.positions[i];
    // The id argument is evaluated before the insertion, so a new point gets the next free number:
    // ids run 0, 1, 2 in order of first appearance and match the indices of `points`.
    auto [it, inserted] = ids.try_emplace(PointKey{Bits(p.x), Bits(p.y), Bits(p.z)}, static_cast<uint32_t>(ids.size()));
    if (inserted && points) points->push_back(p);
    out[i] = it->second;
  }
  return out;
}

bool IsClosed(const Mesh& mesh) {
  const std::vector<uint32_t> point = WeldPositions(mesh);
  // Directed edge -> times used; a closed mesh uses each once, and its reverse once.
  std::unordered_map<uint64_t, int> edges;
  auto key = [](uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; };
  for (const auto& s : mesh.submeshes)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      uint32_t t[3] = {point[s[i]], point[s[i + 1]], point[s[i + 2]]};
      for (int e = 0; e < 3; ++e) {
        uint32_t a = t[e], b = t[(e + 1) % 3];
        if (a == b) return false;  // collapsed triangle
        ++edges[key(a, b)];
      }
    }
  for (const auto& [k, n] : edges) {
    if (n != 1) return false;
    // Swapping the halves gives the key of the reverse edge: 2 to 5 is looked up as 5 to 2. An
    // edge on an open border has no such entry.
    auto it = edges.find((k << 32) | (k >> 32));
    if (it == edges.end() || it->second != 1) return false;
  }
  return true;
}

float SubmeshArea(const Mesh& mesh, size_t submesh) {
  if (submesh >= mesh.submeshes.size()) return 0.0f;
  const auto& s = mesh.submeshes[submesh];
  double area = 0.0;
  for (size_t i = 0; i + 2 < s.size(); i += 3) {
    glm::dvec3 a(mesh.positions[s[i]]), b(mesh.positions[s[i + 1]]), c(mesh.positions[s[i + 2]]);
    area += 0.5 * glm::length(glm::cross(b - a, c - a));
  }
  return static_cast<float>(area);
}

// `localToWorld` must be invertible. With x scaled by 2, a world normal (1, 1, 0) becomes (2, 1,
// 0) before it is normalized; mat3 drops the translation, which must not affect a direction.
Plane PlaneToMeshSpace(const Mat4& localToWorld, const Vec3& worldPoint, const Vec3& worldNormal) {
  Plane p;
  p.point = Vec3(glm::inverse(localToWorld) * Vec4(worldPoint, 1.0f));
  // n_local = A^T n_world keeps n·(x - p) = 0 true for the mapped points.
  p.normal = math::Normalize(glm::transpose(glm::mat3(localToWorld)) * worldNormal);
  return p;
}

}  // namespace engine
