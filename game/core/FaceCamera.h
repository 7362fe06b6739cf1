#pragma once
// Turns its object so that its forward axis points at the main camera, world up.
#include "engine/scene/Component.h"

class FaceCamera : public engine::ComponentOf<FaceCamera> {
 protected:
  // Late in the frame, so the camera has already moved (its follow and blends).
  void OnLateFrame() override;
};
