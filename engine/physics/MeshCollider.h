#pragma once
// A static triangle mesh (ground, terrain, walls). Copies of the component share
// the built triangle data. Meant for objects without a dynamic body.
#include <memory>

#include "engine/geometry/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public ComponentOf<MeshCollider, Collider> {
 public:
  // Takes the triangles of every submesh.
  void SetMesh(const Mesh& mesh);
  bool HasMesh() const { return data_ != nullptr; }

  ShapeDesc DescribeShape(const Vec3& absScale) const override;
  const physics_detail::MeshData* GetMeshData() const override { return data_.get(); }

 private:
  std::shared_ptr<const physics_detail::MeshData> data_;
};

}  // namespace engine
