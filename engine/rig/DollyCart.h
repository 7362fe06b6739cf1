#pragma once
// Moves its object along a DollyPath. `position` is normalised (0..1 along the path's
// length) and `speed` is in normalised units per second of game time, so a cart with
// speed 0.5 runs a path end to end in 2 seconds whatever its length. At the ends the
// cart stops at exactly 0 or 1 (keeping its speed) unless the path is looped, where it
// wraps. Moves in OnFrame; puts itself on the path when enabled.
#include "engine/rig/DollyPath.h"
#include "engine/scene/Component.h"

namespace engine {

class DollyCart : public ComponentOf<DollyCart> {
 public:
  DollyPath* GetPath() const { return path_.Get(); }
  void SetPath(DollyPath* path);
  float GetPosition() const { return position_; }
  // Sets and applies at once (wrapped or clamped as the path says).
  void SetPosition(float position);
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // Also turn the object along the direction of travel.
  bool AlignsToPath() const { return alignToPath_; }
  void SetAlignToPath(bool on) { alignToPath_ = on; }

  // Moves by speed * dt and applies (the frame step calls it with the frame time).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  void Apply();

  Ref<DollyPath> path_;
  float position_ = 0.0f;
  float speed_ = 0.0f;
  bool alignToPath_ = false;
};

}  // namespace engine
