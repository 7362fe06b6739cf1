#pragma once
// The rig's engine system: knows the active virtual cameras and brains, picks the
// live camera and, after each frame step, updates the virtual cameras' poses and
// steps every brain. Reached with App::Current().System<CameraRig>().
#include <cstdint>
#include <vector>

#include "engine/scene/App.h"

namespace engine {

class VirtualCamera;
class CameraBrain;

class CameraRig : public EngineSystem {
 public:
  // The highest priority active camera; ties go to the latest activation. Null when none.
  VirtualCamera* LiveCamera() const;
  const std::vector<VirtualCamera*>& GetCameras() const { return cameras_; }
  const std::vector<CameraBrain*>& GetBrains() const { return brains_; }

  // The rig of the running app, or null when none was created yet.
  static CameraRig* Find();

  // Component side.
  void Add(VirtualCamera* c);
  void Remove(VirtualCamera* c);
  void Add(CameraBrain* b);
  void Remove(CameraBrain* b);
  uint64_t NextActivationStamp() { return ++stamp_; }

  void AfterFrame() override;

 private:
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
  uint64_t stamp_ = 0;
};

}  // namespace engine
