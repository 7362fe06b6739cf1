#pragma once
// Cutting a scene object in two along a plane: the mesh of its MeshRenderer is
// split and capped, and the cut-off part goes to a copy of the object.
#include <array>

#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace engine {

class SceneObject;

// Cuts `victim` along the plane through `worldPoint` with normal `worldNormal` (world
// space; the normal need not be unit length).
//
//   result[0]: the victim itself, now holding the part on the side the normal points to;
//   result[1]: a copy of the victim (a Clone, beside it under the same parent, with the
//              same pose) holding the part on the other side.
//
// Each piece gets a mesh of its own; the cut faces are drawn with `capMaterial`, in a
// submesh of their own (cutting the same object again adds to that submesh). Other
// components, colliders included, are copied as they are and not reshaped. A plane
// that misses the mesh leaves the whole mesh on its side and an empty mesh on the other.
// Without a MeshRenderer holding a mesh on the victim: both null, with a log line.
std::array<SceneObject*, 2> CutObject(SceneObject& victim, const Vec3& worldPoint, const Vec3& worldNormal,
                                      const Material& capMaterial);

}  // namespace engine
