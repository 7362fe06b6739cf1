/*
 * Shows a numbered bubble over a target and hides it again. SetFollowTarget starts the routine
 * that moves it; SetText and SizeMultiply change its look independently.
 */
#include "game/modes/sheep/CountBobble.h"

#include "engine/runtime/Time.h"
#include "game/core/AnimParams.h"
#include "game/modes/sheep/FormatCount.h"

void CountBobble::OnCreate() {
  _anim = GetComponent<engine::AnimationController>();
  if (_anim) _anim->Play(anim_params::Hide);
}

void CountBobble::SetText(int index) {
  if (_text) _text->SetText(FormatCount("#{0}", index));
}

void CountBobble::SetFollowTarget(engine::Transform& target) {
  // A bubble can be reused while still following; two routines would pull it towards different
  // targets.
  StopRoutine(_follow);
  _follow = StartRoutine(Follow(&target));
}

void CountBobble::SizeMultiply(float increasionSize) {
  if (!_holder) return;
  // The step is added, not multiplied: from scale 1, two calls with 0.2 give 1.2, then 1.4.
  _holder->GetTransform().SetLocalScale(_holder->GetTransform().GetLocalScale() + engine::Vec3(increasionSize));
}

// A sheep may be removed while its bubble follows it: the bubble then stays
// where the sheep was last seen and hides as usual.
engine::Routine CountBobble::Follow(engine::Ref<engine::Transform> target) {
  if (_anim) _anim->Play(anim_params::Show, 0.0f);
  for (float t = 0.0f; t < _followDuration; t += engine::Time::GetDeltaTime()) {
    if (target) GetTransform().SetPosition(target->GetPosition());
    co_await engine::EndOfFrame();
  }
  if (_anim) _anim->Play(anim_params::Hide, 0.0f);
  // Tracking goes on for one second after the hide animation starts.
  for (float t = 0.0f; t < 1.0f; t += engine::Time::GetDeltaTime()) {
    if (target) GetTransform().SetPosition(target->GetPosition());
    co_await engine::EndOfFrame();
  }
}
