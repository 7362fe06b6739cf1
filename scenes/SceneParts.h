#pragma once
// Building blocks every scene builder lays its objects out with.
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace islehaul::parts {

// A root object of `scene`, placed in the world.
inline engine::SceneObject& Root(engine::Scene& scene, std::string name,
                                 const engine::Vec3& position = engine::Vec3(0.0f)) {
  engine::SceneObject& o = engine::SceneObject::Create(std::move(name), &scene);
  o.GetTransform().SetPosition(position);
  return o;
}

// A child object placed locally (a root of `parent`'s scene when parent is the
// scene's root holder).
inline engine::SceneObject& Empty(engine::SceneObject& parent, std::string name,
                                  const engine::Vec3& localPos = engine::Vec3(0.0f)) {
  engine::SceneObject& o = engine::SceneObject::Create(std::move(name), &parent.GetScene());
  o.GetTransform().SetParent(&parent.GetTransform(), false);
  o.GetTransform().SetLocalPosition(localPos);
  return o;
}

// A child with a primitive mesh, placed locally.
inline engine::SceneObject& Shape(engine::SceneObject& parent, std::string name, engine::PrimitiveType type,
                                  const engine::Color& color, const engine::Vec3& localPos,
                                  const engine::Vec3& localScale, const engine::Vec3& euler = engine::Vec3(0.0f)) {
  engine::SceneObject& o = Empty(parent, std::move(name), localPos);
  o.GetTransform().SetLocalScale(localScale);
  o.GetTransform().SetLocalEulerAngles(euler);
  o.AddComponent<engine::MeshRenderer>(type, color);
  return o;
}

// A screen rect under `parent` with both anchors at `anchor`.
inline engine::UiRect& Rect(engine::Transform& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pivot,
                            engine::Vec2 position, engine::Vec2 size) {
  engine::UiRect& r = engine::UiRect::CreateObject(std::move(name), parent);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  r.SetAnchoredPosition(position);
  r.SetSize(size);
  return r;
}

// A small puff of `color` that bursts when it is switched on.
inline void Puff(engine::SceneObject& root, const engine::Color& color) {
  auto& burst = root.AddComponent<engine::ParticleBurst>();
  burst.count = 14;
  burst.speedMin = 1.5f;
  burst.speedMax = 3.5f;
  burst.spread = 70.0f;
  burst.lifetime = 0.7f;
  burst.startSize = 0.45f;
  burst.gravity = engine::Vec3(0.0f, -2.0f, 0.0f);
  burst.startColor = color;
  burst.endColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
  burst.playOnEnable = true;
}

}  // namespace islehaul::parts
