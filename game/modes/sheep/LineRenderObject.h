#pragma once
// A straight line from its object to an end point.
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class LineRenderObject : public engine::ComponentOf<LineRenderObject> {
 public:
  engine::Ref<engine::Transform> endPointObject;
  engine::Ref<engine::LineRenderer> lineR;  // the own line

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
