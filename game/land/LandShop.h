#pragma once
// Scene-wide holder of the land layer mask. Nothing reads it yet; kept for the
// scene content that names it.
#include "engine/scene/Component.h"

class LandShop : public engine::ComponentOf<LandShop> {
 public:
  // The last one created, or null.
  static LandShop* Instance() { return _instance.Get(); }

  int layerMask = 0;  // 512 (layer 9) once created
  float inputDownTime = 0.0f;

 protected:
  void OnCreate() override;

 private:
  static inline engine::Ref<LandShop> _instance;
};
