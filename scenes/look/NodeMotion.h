#pragma once
// How a tree or a rock answers the blows it takes, shown on its graphic only: the
// node's own transform, which carries its hit volume, never moves. Each hit kicks a
// lean away from the blow that swings back through upright and settles; a rock
// leans less, jolts (a quick squash) and its chunks (the graphic's children) split
// apart a little and close again. A tree that breaks falls over away from the blow,
// then sinks into the ground. Runs on game time; once settled it writes nothing.
#include <array>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace islehaul::look {

class NodeMotion : public engine::ComponentOf<NodeMotion> {
 public:
  enum class Kind { Tree, Rock };
  Kind kind = Kind::Tree;

  // A blow that pushes the top along `awayWorld` (only its level part counts).
  void Hit(const engine::Vec3& awayWorld);
  // The node gave way: a tree falls along `awayWorld` and sinks; a rock bursts apart.
  void Break(const engine::Vec3& awayWorld);

  // Swinging, falling or split: not at its rest pose.
  bool IsMoving() const { return moving_; }
  bool IsFalling() const { return fall_ >= 0.0f; }
  // How far the graphic leans from upright now, in degrees.
  float GetLeanDegrees() const;

  static constexpr float kFallTime = 0.8f;  // seconds to lie down
  static constexpr float kSinkTime = 0.7f;  // then to sink away

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Chunk {
    engine::Ref<engine::Transform> transform;
    engine::Vec3 rest{0.0f};
    engine::Vec3 out{0.0f};  // which way it splits off
  };
  void CaptureRest();
  void Rest();
  void Step(float dt);
  void Apply();

  bool captured_ = false;
  bool enabledBefore_ = false;
  bool moving_ = false;
  engine::Vec3 restPosition_{0.0f}, restScale_{1.0f};
  engine::Quat restRotation_{1, 0, 0, 0};
  // The lean as a level vector in the parent's space: its direction is where the top
  // goes, its length the angle in radians; a damped spring pulls it upright.
  engine::Vec2 lean_{0.0f}, leanSpeed_{0.0f};
  float squash_ = 0.0f, squashSpeed_ = 0.0f;  // rocks: share of the height pressed down
  float split_ = 0.0f, splitSpeed_ = 0.0f;    // rocks: metres the chunks stand apart
  std::array<Chunk, 4> chunks_{};
  int chunkCount_ = 0;
  float fall_ = -1.0f;  // seconds since the break; below 0 while standing
  engine::Vec2 fallWay_{0.0f, 1.0f};
};

}  // namespace islehaul::look
