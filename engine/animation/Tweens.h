#pragma once
// Short motions of a few tenths of a second (a punch, a shake, a fade), run on game
// time: a Tweens component steps each one every frame with the scaled frame time, so
// they stop with the time scale at 0 and repeat exactly in headless runs. A tween
// belongs to a target object and a channel (scale, offset, ...): playing another on the
// same pair ends the first one, and a destroyed target ends its tweens unseen.
#include <functional>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {

// Shapes of motion over a tween's progress t (0 at the start, 1 at the end).
namespace ease {
// Fast start, soft stop: 0 to 1.
float OutCubic(float t);
// Overshoots a little before settling on 1: a pop into place.
float OutBack(float t);
// A punch: out to 1 early, a smaller swing back, settled at 0 by the end.
float Punch(float t);
// A shake: `swings` full swings between -1 and 1, dying away; 0 at both ends.
float Shake(float t, int swings = 4);
// One breath: 0 at the ends, 1 in the middle, smooth.
float Pulse(float t);
}  // namespace ease

class Tweens : public ComponentOf<Tweens> {
 public:
  // Gets the progress, 0..1; its last call has t = 1 exactly.
  using Step = std::function<void(float t)>;

  // Runs `step` for `duration` seconds of game time: now with t = 0, then each frame.
  // A tween already running on the same target and channel gets its last step first.
  void Play(const Object& target, int channel, float duration, Step step);
  // Ends the tween of this target and channel with its last step, if one runs.
  void Finish(const Object& target, int channel);
  bool IsPlaying(const Object& target, int channel) const;
  // Tweens running now.
  int GetCount() const;
  // Advances every tween by dt seconds (the frame step calls it with the frame time).
  void Advance(float dt);

 protected:
  void OnFrame() override;

 private:
  struct Tween {
    RefBase target;
    int channel = 0;
    float duration = 0.0f;
    float elapsed = 0.0f;
    Step step;
    bool done = false;  // ended; dropped once no step is running
  };
  void Prune();
  std::vector<Tween> tweens_;
  int advancing_ = 0;
};

}  // namespace engine
