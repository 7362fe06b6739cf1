#include "game/truck/MeshCutter.h"

#include <array>

#include "engine/geometry/MeshCut.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

namespace {
// Splits the object's mesh along a world plane: [0] is the object itself, now the
// part on the normal's side with a capped cut; [1] a new object beside it with the
// rest. Nulls when the object has no mesh. Kept to this one function so that a
// scene-level cut can take its place.
std::array<engine::SceneObject*, 2> CutObject(engine::SceneObject& victim, const engine::Vec3& anchor,
                                              const engine::Vec3& normal, const engine::Material& capMaterial) {
  engine::MeshRenderer* renderer = victim.GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->mesh()) return {nullptr, nullptr};
  const engine::Mesh& mesh = *renderer->mesh();
  const engine::Transform& t = victim.transform();
  const engine::Vec3 localPoint = t.InverseTransformPoint(anchor);
  // Normals go to local space with the inverse transpose, so scaled models cut straight.
  const engine::Vec3 localNormal = glm::transpose(glm::mat3(t.localToWorld())) * normal;
  const size_t capSubmesh = mesh.submeshes.size();
  std::array<engine::Mesh, 2> pieces = engine::CutMesh(mesh, localPoint, localNormal, capSubmesh);

  std::vector<engine::Material> materials = renderer->materials();
  materials.resize(capSubmesh, materials.empty() ? engine::Material{} : materials.back());
  materials.push_back(capMaterial);

  engine::SceneObject& rest = engine::SceneObject::Create(victim.name() + " (cut)", &victim.scene());
  rest.transform().SetParent(t.parent(), false);
  rest.transform().SetLocalPosition(t.localPosition());
  rest.transform().SetLocalRotation(t.localRotation());
  rest.transform().SetLocalScale(t.localScale());
  auto& restRenderer = rest.AddComponent<engine::MeshRenderer>();
  restRenderer.SetMesh(std::move(pieces[1]));
  restRenderer.SetMaterials(materials);

  renderer->SetMesh(std::move(pieces[0]));
  renderer->SetMaterials(std::move(materials));
  return {&victim, &rest};
}
}  // namespace

void MeshCutter::OnFirstActive() {
  minPos = transform().position();
  maxPos = minPos + engine::math::kUp * height;
}

void MeshCutter::CutMesh(float hpPercentage) {
  transform().SetPosition(minPos + (maxPos - minPos) * hpPercentage);
  if (!victim) {
    engine::Log::Warningf("{} has nothing to cut", sceneObject().name());
    return;
  }
  const auto pieces = CutObject(*victim, transform().position(), transform().right(), capMaterial);
  if (pieces[1]) engine::Destroy(*pieces[1]);
}
