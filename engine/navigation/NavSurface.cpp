/*
 * Feeds walkable geometry to the navigation build: a surface is listed with the system while
 * enabled, and AppendTriangles adds its mesh or box to the caller's arrays in world space.
 */
#include "engine/navigation/NavSurface.h"

#include "engine/navigation/NavMeshSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

NavSurface::~NavSurface() {
  if (App::HasCurrent())
    if (NavMeshSystem* sys = App::Current().FindSystem<NavMeshSystem>()) sys->RemoveSurface(*this);
}

void NavSurface::OnEnable() { App::Current().System<NavMeshSystem>().AddSurface(*this); }

void NavSurface::OnDisable() {
  if (App::HasCurrent())
    if (NavMeshSystem* sys = App::Current().FindSystem<NavMeshSystem>()) sys->RemoveSurface(*this);
}

void NavSurface::AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const {
  const Mat4& m = GetTransform().GetLocalToWorld();
  // A mirrored Transform turns the winding over; undo that so up stays up.
  const bool flip = glm::determinant(glm::mat3(m)) < 0.0f;
  // Indices count from the vertices already present, so several surfaces can share the arrays:
  // with 24 floats in place, base is 8.
  const int base = static_cast<int>(verts.size() / 3);
  auto put = [&](const Vec3& local) {
    const Vec3 w = Vec3(m * Vec4(local, 1.0f));
    verts.insert(verts.end(), {w.x, w.y, w.z});
  };
  auto tri = [&](int a, int b, int c) {
    if (flip) std::swap(b, c);
    tris.insert(tris.end(), {base + a, base + b, base + c});
  };
  if (mesh_) {
    const int n = static_cast<int>(mesh_->positions.size());
    // Every position goes in, used or not, so submesh indices stay right with just base added.
    for (const Vec3& p : mesh_->positions) put(p);
    for (const auto& sub : mesh_->submeshes)
      for (size_t i = 0; i + 2 < sub.size(); i += 3) {
        const int a = static_cast<int>(sub[i]), b = static_cast<int>(sub[i + 1]), c = static_cast<int>(sub[i + 2]);
        // An index of n or more would reach into the vertices of a surface appended later, so its
        // triangle is dropped.
        if (a < n && b < n && c < n) tri(a, b, c);
      }
    return;
  }
  // Box corners: bit 0 = +x, bit 1 = +y, bit 2 = +z. Faces wound counter-clockwise
  // seen from outside.
  const Vec3 h = size_ * 0.5f;
  // Corner 5 is binary 101, so it sits at +x, -y, +z from the centre.
  for (int i = 0; i < 8; ++i) put(center_ + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  tri(2, 6, 3), tri(3, 6, 7);  // top
  tri(0, 1, 4), tri(1, 5, 4);  // bottom
  tri(1, 3, 5), tri(3, 7, 5);  // +x
  tri(0, 4, 2), tri(2, 4, 6);  // -x
  tri(4, 5, 6), tri(5, 7, 6);  // +z
  tri(0, 2, 1), tri(1, 2, 3);  // -z
}

}  // namespace engine
