#pragma once
// Marks its object's geometry walkable: a box, or a triangle mesh, placed by the
// object's Transform. The mesh is built from the surfaces active at build time.
#include <memory>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class NavSurface : public ComponentOf<NavSurface> {
 public:
  NavSurface() = default;
  NavSurface(const NavSurface& other) = default;
  ~NavSurface() override;

  // Box, in the object's local space (the top face is what agents walk on).
  const Vec3& GetCenter() const { return center_; }
  void SetCenter(const Vec3& center) { center_ = center; }
  const Vec3& GetSize() const { return size_; }
  void SetSize(const Vec3& size) { size_ = size; }

  // A mesh replaces the box; null goes back to the box.
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  // Appends this surface's triangles in world space, wound so that faces pointing
  // up are walkable (x, y, z per vertex; three indices per triangle).
  void AppendTriangles(std::vector<float>& verts, std::vector<int>& tris) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
