/*
 * Lets animals be stacked on one another and passes animation settings to the animator. Without an
 * animator the setters do nothing and PlaybackTime reads 0; a missing back or foot point falls
 * back to the object's own position.
 */
#include "game/modes/sheep/AnimalController.h"

#include "game/core/AnimParams.h"

engine::Vec3 AnimalController::BackPos() const {
  return _backTrans ? _backTrans->GetPosition() : GetTransform().GetPosition();
}
engine::Vec3 AnimalController::FootPos() const {
  return _footTrans ? _footTrans->GetPosition() : GetTransform().GetPosition();
}
float AnimalController::PlaybackTime() const { return _anim ? _anim->GetNormalizedTime() : 0.0f; }

void AnimalController::JoinHolder(engine::Transform& animal) {
  if (_holder) animal.SetParent(_holder.Get());
}

void AnimalController::Stack(AnimalController& parent) {
  // Moves this animal until its foot point meets the parent's back point: a back at height 2 and a
  // foot at 0.5 lift it by 1.5.
  GetTransform().Translate(parent.BackPos() - FootPos());
  if (_holder) GetTransform().SetParent(_holder.Get());
}

void AnimalController::ForceAnimaton(const std::string& animationName) {
  if (_anim) _anim->Play(animationName, 0.0f);
}

void AnimalController::SetPlaybackTime(float playbackTime) {
  if (_anim) _anim->SetNormalizedTime(playbackTime);
}

void AnimalController::SetWalking(float speed) {
  if (_anim) _anim->SetFloat(anim_params::WalkSpeed, speed);
}

void AnimalController::SetDead() {
  if (_anim) _anim->SetTrigger(anim_params::Dead);
}
