#pragma once
// A bee in the air: its wings (the children named "Wing") beat fast and its body bobs
// gently up and down. Sits on the bee's body, a visual child of the bee; the bee's own
// transform, which its agent or controller moves, is left alone. Each bee starts at
// its own point of the bob, taken from where it first shows, so a swarm does not bob
// in step. Game time; allocation-free per frame.
#include <array>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace islehaul::look {

class WingFlap : public engine::ComponentOf<WingFlap> {
 public:
  float beatsPerSecond = 9.0f;
  float beatDegrees = 38.0f;
  float bobHeight = 0.12f;  // metres, in the body's parent's space
  float bobsPerSecond = 1.3f;

  float GetBob() const { return bob_; }
  // The first wing's beat angle now, degrees.
  float GetBeat() const { return beat_; }

 protected:
  void OnFirstActive() override;
  void OnFrame() override;

 private:
  struct Wing {
    engine::Ref<engine::Transform> transform;
    engine::Quat rest{1, 0, 0, 0};
    float side = 1.0f;  // +1 on the right, -1 on the left
  };
  std::array<Wing, 2> wings_{};
  int wingCount_ = 0;
  engine::Vec3 restPosition_{0.0f};
  float beatPhase_ = 0.0f, bobPhase_ = 0.0f;
  float bob_ = 0.0f, beat_ = 0.0f;
};

}  // namespace islehaul::look
