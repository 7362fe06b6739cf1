/*
 * Holds a shared mesh with its materials and answers material and bounds lookups for them. SetMesh
 * swaps the mesh and marks the cached local box stale; LocalBounds rebuilds that box on the next
 * request, and WorldBounds transforms it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(PrimitiveType type, const Color& color) {
  SetPrimitive(type);
  materials_.front().color = color;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  // A new mesh may reuse a freed one's address, so the pointer alone cannot show a change.
  ++meshVersion_;
  localBoundsDirty_ = true;
}

Material& MeshRenderer::GetMaterial() {
  if (materials_.empty()) materials_.emplace_back();
  return materials_.front();
}

const Material& MeshRenderer::GetMaterial() const {
  // A const call cannot add a material, so an empty list yields this shared default.
  static const Material kDefault;
  return materials_.empty() ? kDefault : materials_.front();
}

const Material& MeshRenderer::MaterialFor(size_t submesh) const {
  if (materials_.empty()) return GetMaterial();
  // With two materials, submesh 5 gets index 1.
  return materials_[std::min(submesh, materials_.size() - 1)];
}

Bounds MeshRenderer::LocalBounds() const {
  if (localBoundsDirty_) {
    localBounds_ = Bounds{};
    if (mesh_)
      for (const Vec3& p : mesh_->positions) localBounds_.Encapsulate(p);
    localBoundsDirty_ = false;
  }
  return localBounds_;
}

Bounds MeshRenderer::WorldBounds() const { return LocalBounds().Transformed(GetTransform().GetLocalToWorld()); }

void MeshRenderer::Register(RenderRegistry& registry, bool add) { registry.Set(this, add); }

}  // namespace engine
