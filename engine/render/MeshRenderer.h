#pragma once
// Draws a triangle mesh with one material per submesh (the last material also
// covers any submesh beyond the list).
#include <memory>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType type, const Color& color = colors::kWhite);

  // Meshes are shared and immutable; a changed shape is a new mesh (cut pieces).
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  void SetMesh(Mesh mesh) { SetMesh(std::make_shared<const Mesh>(std::move(mesh))); }
  void SetPrimitive(PrimitiveType type) { SetMesh(PrimitiveMeshes::Get(type)); }
  // Bumped whenever the mesh is replaced (GPU buffer caches key on it with the pointer).
  uint64_t GetMeshVersion() const { return meshVersion_; }

  std::vector<Material>& GetMaterials() { return materials_; }
  const std::vector<Material>& GetMaterials() const { return materials_; }
  void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
  // The first material (added when the list is empty).
  Material& GetMaterial();
  const Material& GetMaterial() const;
  void SetColor(const Color& color) { GetMaterial().color = color; }
  const Color& GetColor() const { return GetMaterial().color; }
  // Material of a submesh.
  const Material& MaterialFor(size_t submesh) const;

  // Mesh bounds in local space; empty without a mesh.
  Bounds LocalBounds() const;
  Bounds WorldBounds() const override;

 protected:
  void Register(RenderRegistry& registry, bool add) override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::vector<Material> materials_{Material{}};
  uint64_t meshVersion_ = 0;
  mutable Bounds localBounds_;
  mutable bool localBoundsDirty_ = true;
};

}  // namespace engine
