#include "engine/gl/FlatShading.h"

#include <cstring>
#include <unordered_map>

namespace engine::gl {
namespace {

struct PositionKey {
  uint32_t x, y, z;
  bool operator==(const PositionKey&) const = default;
};
struct PositionHash {
  size_t operator()(const PositionKey& k) const { return (k.x * 73856093u) ^ (k.y * 19349663u) ^ (k.z * 83492791u); }
};
PositionKey KeyOf(const Vec3& p) {
  PositionKey k;
  std::memcpy(&k.x, &p.x, 4);
  std::memcpy(&k.y, &p.y, 4);
  std::memcpy(&k.z, &p.z, 4);
  return k;
}

struct Copy {
  uint32_t vertex;
  bool claimed;  // some face's last corner: its normal is fixed
};

}  // namespace

FlatBuffers BuildFlatBuffers(const Mesh& mesh) {
  FlatBuffers out;
  const size_t n = mesh.positions.size();
  // Corners at the same point become one position.
  std::unordered_map<PositionKey, uint32_t, PositionHash> ids;
  std::vector<uint32_t> idOf(n);
  for (size_t i = 0; i < n; ++i)
    idOf[i] = ids.try_emplace(KeyOf(mesh.positions[i]), static_cast<uint32_t>(ids.size())).first->second;
  std::vector<Vec3> where(ids.size());
  for (size_t i = 0; i < n; ++i) where[idOf[i]] = mesh.positions[i];
  std::vector<std::vector<Copy>> copies(ids.size());

  auto newCopy = [&](uint32_t id, const Vec3& normal, bool claimed) {
    uint32_t v = static_cast<uint32_t>(out.positions.size());
    out.positions.push_back(where[id]);
    out.normals.push_back(normal);
    copies[id].push_back({v, claimed});
    return v;
  };
  auto anyCopy = [&](uint32_t id, const Vec3& normal) {
    return copies[id].empty() ? newCopy(id, normal, false) : copies[id].front().vertex;
  };

  for (const auto& sub : mesh.submeshes) {
    std::vector<uint32_t>& tris = out.submeshes.emplace_back();
    tris.reserve(sub.size());
    for (size_t t = 0; t + 2 < sub.size(); t += 3) {
      const uint32_t a = sub[t], b = sub[t + 1], c = sub[t + 2];
      if (a >= n || b >= n || c >= n) continue;
      // The face normal: the mesh's own normals averaged, else the winding's.
      Vec3 normal(0.0f);
      if (mesh.normals.size() == n) normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
      if (glm::dot(normal, normal) < 1e-12f)
        normal = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
      normal = math::Normalize(normal);
      const uint32_t p[3] = {idOf[a], idOf[b], idOf[c]};

      int pick = -1;
      uint32_t last = 0;
      // A corner already carrying this normal (a neighbour in the same plane) ...
      for (int k = 0; k < 3 && pick < 0; ++k)
        for (const Copy& cp : copies[p[k]])
          if (cp.claimed && glm::dot(out.normals[cp.vertex], normal) > 0.99999f) {
            pick = k;
            last = cp.vertex;
            break;
          }
      // ... else one no face has claimed yet ...
      for (int k = 0; k < 3 && pick < 0; ++k)
        for (Copy& cp : copies[p[k]])
          if (!cp.claimed) {
            cp.claimed = true;
            out.normals[cp.vertex] = normal;
            pick = k;
            last = cp.vertex;
            break;
          }
      // ... else a corner of its own.
      if (pick < 0) {
        pick = 2;
        last = newCopy(p[2], normal, true);
      }
      // Rotate (keeping the winding) so the chosen corner comes last.
      tris.push_back(anyCopy(p[(pick + 1) % 3], normal));
      tris.push_back(anyCopy(p[(pick + 2) % 3], normal));
      tris.push_back(last);
    }
  }
  return out;
}

}  // namespace engine::gl
