#include "engine/render/ObjectCut.h"

#include <algorithm>

#include "engine/geometry/MeshCut.h"
#include "engine/geometry/MeshUtil.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The submesh the cap faces go into: the cap material's own slot when an earlier cut
// put it there, else a new slot after every submesh and material in use. Materials up
// to the new slot keep what MaterialFor gave them.
size_t CapSlot(MeshRenderer& renderer, const Mesh& mesh, const Material& capMaterial) {
  std::vector<Material> materials = renderer.GetMaterials();
  if (materials.empty()) materials.emplace_back();
  auto found = std::find(materials.begin(), materials.end(), capMaterial);
  if (found != materials.begin() && found != materials.end()) return static_cast<size_t>(found - materials.begin());
  const size_t slot = std::max(mesh.submeshes.size(), materials.size());
  materials.resize(slot, materials.back());
  materials.push_back(capMaterial);
  renderer.SetMaterials(std::move(materials));
  return slot;
}

}  // namespace

std::array<SceneObject*, 2> CutObject(SceneObject& victim, const Vec3& worldPoint, const Vec3& worldNormal,
                                      const Material& capMaterial) {
  MeshRenderer* renderer = victim.GetComponent<MeshRenderer>();
  if (!renderer || !renderer->GetMesh()) {
    Log::Errorf("Cannot cut '{}': it has no mesh renderer with a mesh", victim.Path());
    return {nullptr, nullptr};
  }
  // Held: the renderer's mesh is replaced below.
  const std::shared_ptr<const Mesh> whole = renderer->GetMesh();
  const size_t capSlot = CapSlot(*renderer, *whole, capMaterial);
  const Plane plane = PlaneToMeshSpace(victim.GetTransform().GetLocalToWorld(), worldPoint, worldNormal);
  std::array<Mesh, 2> parts = CutMesh(*whole, plane.point, plane.normal, capSlot);

  SceneObject& copy = Clone(victim, victim.GetTransform().GetParent());
  renderer->SetMesh(std::move(parts[0]));
  // The copy's renderer is the one at the same place in its component list.
  static_cast<MeshRenderer&>(detail::Twin(*renderer, victim, copy)).SetMesh(std::move(parts[1]));
  return {&victim, &copy};
}

}  // namespace engine
