#pragma once
// Fades its line out evenly over _disappearTime seconds; the object stays.
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class AutoDisappear : public engine::ComponentOf<AutoDisappear> {
 public:
  float _t = 0.0f;  // seconds elapsed
  float _disappearTime = 5.0f;
  engine::Ref<engine::LineRenderer> _lineRenderer;  // the own line

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
