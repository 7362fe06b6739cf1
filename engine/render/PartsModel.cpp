/*
 * Bakes lists of coloured primitives into single meshes and keeps each result in a static map
 * under its key. ApplyPartsModel bakes only when the key is new, then gives the renderer the
 * shared mesh and its own copy of the materials. FindPartsModel goes the other way, from a mesh
 * pointer to the key and parts. Entries are not erased here, so the parts pointer it returns stays
 * valid.
 */
#include "engine/render/PartsModel.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>

#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

struct Baked {
  std::shared_ptr<const Mesh> mesh;
  std::vector<Material> materials;
  std::vector<ModelPart> parts;
};

std::map<std::string, Baked>& Cache() {
  static std::map<std::string, Baked> cache;
  return cache;
}

Baked Bake(const std::vector<ModelPart>& parts) {
  Mesh mesh;
  mesh.submeshes.clear();
  Baked baked;
  baked.parts = parts;
  for (const ModelPart& p : parts) {
    // Submesh and material indices run in step: parts coloured red, blue, red give two submeshes,
    // the third part joining submesh 0.
    size_t sub = 0;
    while (sub < baked.materials.size() && !(baked.materials[sub].color == p.color)) ++sub;
    if (sub == baked.materials.size()) {
      Material m;
      m.color = p.color;
      baked.materials.push_back(m);
      mesh.submeshes.emplace_back();
    }
    const Mesh& unit = *PrimitiveMeshes::Get(p.type);
    const Mat4 m =
        glm::translate(Mat4(1.0f), p.position) * glm::mat4_cast(math::Euler(p.euler)) * glm::scale(Mat4(1.0f), p.scale);
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    // Unit indices start at 0, so they are shifted past the vertices already baked.
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    for (size_t v = 0; v < unit.positions.size(); ++v) {
      mesh.positions.push_back(Vec3(m * Vec4(unit.positions[v], 1.0f)));
      mesh.normals.push_back(glm::normalize(n * unit.normals[v]));
    }
    for (const auto& tris : unit.submeshes)
      for (uint32_t i : tris) mesh.submeshes[sub].push_back(base + i);
  }
  baked.mesh = std::make_shared<const Mesh>(std::move(mesh));
  return baked;
}

}  // namespace

void ApplyPartsModel(MeshRenderer& r, const std::string& key, const std::vector<ModelPart>& parts) {
  auto it = Cache().find(key);
  if (it == Cache().end()) it = Cache().emplace(key, Bake(parts)).first;
  r.SetMesh(it->second.mesh);
  r.SetMaterials(it->second.materials);
}

const std::vector<ModelPart>* FindPartsModel(const Mesh* mesh, std::string* key) {
  for (const auto& [k, baked] : Cache())
    if (baked.mesh.get() == mesh) {
      if (key) *key = k;
      return &baked.parts;
    }
  return nullptr;
}

}  // namespace engine
