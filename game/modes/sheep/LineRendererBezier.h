#pragma once
// Draws a quadratic curve from point1 to point3 with point2 as control point.
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class LineRendererBezier : public engine::ComponentOf<LineRendererBezier> {
 public:
  engine::Ref<engine::Transform> point1;
  engine::Ref<engine::Transform> point2;
  engine::Ref<engine::Transform> point3;
  engine::Ref<engine::LineRenderer> lineRenderer;
  int vertexCount = 12;

  // Rebuilds the line's points now.
  void UpdateCurve();

 protected:
  void OnFrame() override { UpdateCurve(); }
};
