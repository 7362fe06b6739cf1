#pragma once
// Cuts a model at a height given as a fraction between two positions and keeps
// the lower piece in its place.
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class MeshCutter : public engine::ComponentOf<MeshCutter> {
 public:
  engine::Material capMaterial;
  engine::Ref<engine::SceneObject> victim;
  engine::Vec3 minPos{0.0f};
  engine::Vec3 maxPos{0.0f};
  float height = 1.0f;

  void CutMesh(float hpPercentage);

 protected:
  void OnFirstActive() override;
};
