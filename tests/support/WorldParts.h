#pragma once
// Pieces every headless test world and bench island builds with.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"

namespace test_world {

inline constexpr float kFrame = 1.0f / 60.0f;

// A child of `parent`, placed locally, in the parent's scene.
inline engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name,
                                  const engine::Vec3& local = engine::Vec3(0.0f)) {
  engine::SceneObject& o = engine::SceneObject::Create(name, &parent.GetScene());
  o.GetTransform().SetParent(&parent.GetTransform(), false);
  o.GetTransform().SetLocalPosition(local);
  return o;
}

}  // namespace test_world
