#include "engine/animation/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace ease {

float OutCubic(float t) {
  t = math::Clamp01(t);
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}

float OutBack(float t) {
  t = math::Clamp01(t);
  constexpr float kOvershoot = 1.70158f;
  const float u = t - 1.0f;
  return 1.0f + u * u * ((kOvershoot + 1.0f) * u + kOvershoot);
}

float Punch(float t) {
  t = math::Clamp01(t);
  // A swing and a half of a sine, its height dying away to nothing at the end.
  const float fade = (1.0f - t) * (1.0f - t);
  return std::sin(t * math::kPi * 3.0f) * fade;
}

float Shake(float t, int swings) {
  t = math::Clamp01(t);
  return std::sin(t * math::kPi * 2.0f * static_cast<float>(std::max(1, swings))) * (1.0f - t);
}

float Pulse(float t) {
  t = math::Clamp01(t);
  return 0.5f - 0.5f * std::cos(t * math::kPi * 2.0f);
}

}  // namespace ease

void Tweens::Play(const Object& target, int channel, float duration, Step step) {
  Finish(target, channel);
  if (!step) return;
  if (duration <= 0.0f) {
    step(1.0f);
    return;
  }
  step(0.0f);
  tweens_.push_back({RefBase(&target), channel, duration, 0.0f, std::move(step)});
}

void Tweens::Finish(const Object& target, int channel) {
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& tw = tweens_[i];
    if (tw.done || tw.channel != channel || tw.target.GetObject() != &target) continue;
    tw.done = true;
    Step step = std::move(tw.step);
    step(1.0f);  // may play on this list: `tw` is not used past here
    break;
  }
  if (advancing_ == 0) Prune();
}

bool Tweens::IsPlaying(const Object& target, int channel) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& tw) {
    return !tw.done && tw.channel == channel && tw.target.GetObject() == &target;
  });
}

int Tweens::GetCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& tw) { return !tw.done; }));
}

void Tweens::Advance(float dt) {
  ++advancing_;
  // Tweens played by a step start with the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    if (tweens_[i].done) continue;
    if (!tweens_[i].target.IsAlive()) {
      tweens_[i].done = true;
      continue;
    }
    tweens_[i].elapsed += dt;
    const float t = std::min(1.0f, tweens_[i].elapsed / tweens_[i].duration);
    Step step = tweens_[i].step;  // the step may play on this list and move it
    if (t >= 1.0f) tweens_[i].done = true;
    step(t);
  }
  --advancing_;
  if (advancing_ == 0) Prune();
}

void Tweens::Prune() {
  std::erase_if(tweens_, [](const Tween& tw) { return tw.done; });
}

void Tweens::OnFrame() { Advance(Time::GetDeltaTime()); }

}  // namespace engine
