#pragma once
// Test solids, flat-shaded: every face has its own vertices, as primitive meshes do,
// so closedness has to come from matching positions.
#include <vector>

#include "engine/geometry/Mesh.h"

namespace test {

inline void AddFace(engine::Mesh& m, const std::vector<engine::Vec3>& pts, const std::vector<int>& tris,
                    size_t submesh = 0) {
  using engine::Vec3;
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  Vec3 n = glm::normalize(glm::cross(pts[tris[1]] - pts[tris[0]], pts[tris[2]] - pts[tris[0]]));
  for (const Vec3& p : pts) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.emplace_back(p.x, p.y);
  }
  if (m.submeshes.size() <= submesh) m.submeshes.resize(submesh + 1);
  for (int i : tris) m.submeshes[submesh].push_back(base + static_cast<uint32_t>(i));
}

// Extrudes a counter-clockwise outline in the xy plane from z = 0 to z = depth. The
// outline must be star-shaped around vertex `fan` (its end faces are fans from it).
inline engine::Mesh Prism(const std::vector<engine::Vec2>& outline, float depth, int fan = 0) {
  using engine::Vec3;
  engine::Mesh m;
  const int n = static_cast<int>(outline.size());
  std::vector<Vec3> top, bottom;
  for (const auto& p : outline) {
    top.emplace_back(p.x, p.y, depth);
    bottom.emplace_back(p.x, p.y, 0.0f);
  }
  std::vector<int> topTris, bottomTris;
  for (int k = 1; k + 1 < n; ++k) {
    int a = fan, b = (fan + k) % n, c = (fan + k + 1) % n;
    topTris.insert(topTris.end(), {a, b, c});        // faces +z
    bottomTris.insert(bottomTris.end(), {a, c, b});  // faces -z
  }
  AddFace(m, top, topTris);
  AddFace(m, bottom, bottomTris);
  for (int i = 0; i < n; ++i) {
    const auto& p = outline[i];
    const auto& q = outline[(i + 1) % n];
    // Outward for a counter-clockwise outline: p0 -> q0 -> q1 -> p1.
    AddFace(m, {{p.x, p.y, 0}, {q.x, q.y, 0}, {q.x, q.y, depth}, {p.x, p.y, depth}}, {0, 1, 2, 0, 2, 3});
  }
  return m;
}

// Axis-aligned box from lo to hi.
inline engine::Mesh Box(const engine::Vec3& lo, const engine::Vec3& hi) {
  engine::Mesh m = Prism({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}, hi.z - lo.z);
  for (auto& p : m.positions) p.z += lo.z;
  return m;
}

// A square frame: outer square of half-size `outer`, square hole of half-size `inner`,
// from z = 0 to z = depth.
inline engine::Mesh Frame(float outer, float inner, float depth) {
  using engine::Vec3;
  engine::Mesh m;
  const engine::Vec2 o[4] = {{-outer, -outer}, {outer, -outer}, {outer, outer}, {-outer, outer}};
  const engine::Vec2 h[4] = {{-inner, -inner}, {inner, -inner}, {inner, inner}, {-inner, inner}};
  for (int i = 0; i < 4; ++i) {
    const auto &a = o[i], &b = o[(i + 1) % 4], &c = h[(i + 1) % 4], &d = h[i];
    // Ring band on top (+z) and bottom (-z).
    AddFace(m, {{a.x, a.y, depth}, {b.x, b.y, depth}, {c.x, c.y, depth}, {d.x, d.y, depth}}, {0, 1, 2, 0, 2, 3});
    AddFace(m, {{a.x, a.y, 0}, {b.x, b.y, 0}, {c.x, c.y, 0}, {d.x, d.y, 0}}, {0, 2, 1, 0, 3, 2});
    // Outer wall faces out, inner wall faces the hole.
    AddFace(m, {{a.x, a.y, 0}, {b.x, b.y, 0}, {b.x, b.y, depth}, {a.x, a.y, depth}}, {0, 1, 2, 0, 2, 3});
    AddFace(m, {{d.x, d.y, 0}, {c.x, c.y, 0}, {c.x, c.y, depth}, {d.x, d.y, depth}}, {0, 2, 1, 0, 3, 2});
  }
  return m;
}

}  // namespace test
