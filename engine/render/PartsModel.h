#pragma once
// A model of primitives baked into one mesh, a submesh per colour: one renderer
// instead of one object per part. Models baked under the same key share their mesh
// (the first parts given for a key make it).
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {

class MeshRenderer;
struct Mesh;

struct ModelPart {
  PrimitiveType type = PrimitiveType::Box;
  Color color;
  Vec3 position{0.0f}, scale{1.0f}, euler{0.0f};
};

// Gives `r` the baked mesh and its colours.
void ApplyPartsModel(MeshRenderer& r, const std::string& key, const std::vector<ModelPart>& parts);
// The parts and key of a baked mesh, or null for a mesh baked otherwise.
const std::vector<ModelPart>* FindPartsModel(const Mesh* mesh, std::string* key = nullptr);

}  // namespace engine
