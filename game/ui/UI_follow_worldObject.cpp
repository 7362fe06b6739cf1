/*
 * Projects a world point to the screen each late frame to move the label, then runs down its
 * display time. SetDuration and OnLateFrame share _currentDuration, where exactly 0 means not
 * counting down.
 */
#include "game/ui/UI_follow_worldObject.h"

#include "engine/runtime/Time.h"
#include "game/core/AnimParams.h"

void UI_follow_worldObject::OnFirstActive() {
  mCamera = engine::Camera::GetMain();
  rt = &engine::UiRect::Of(GetSceneObject());
  // Drawn under the HUD and kept off it and off other labels (engine/layout).
  if (rt->GetRole() == engine::UiRole::Inherit) rt->SetRole(engine::UiRole::WorldLabel);
}

void UI_follow_worldObject::Show() {
  if (_displayGroup) _displayGroup->SetTrigger(anim_params::Show);
}

void UI_follow_worldObject::Hide() {
  if (_displayGroup) _displayGroup->SetTrigger(anim_params::Hide);
}

void UI_follow_worldObject::SetDuration() {
  // A repeated call only refills the time: with 0.5 of 2 seconds left it goes back to 2 without
  // triggering the show animation again.
  if (_currentDuration == 0.0f) Show();
  _currentDuration = _showDuration;
}

void UI_follow_worldObject::SetPos(const engine::Vec3& objPos) {
  refPos = objPos;
  mCamera = engine::Camera::GetMain();
  rt = &engine::UiRect::Of(GetSceneObject());
}

void UI_follow_worldObject::OnLateFrame() {
  if (Obj) PlaceOver(Obj->GetTransform().GetPosition());
  // Runs second, so a set refPos wins over Obj.
  if (refPos != engine::Vec3(0.0f)) PlaceOver(refPos);
  if (_currentDuration > 0.0f) {
    _currentDuration -= engine::Time::GetDeltaTime();
    if (_currentDuration < 0.0f && _fadeEnable) {
      // The exact 0 is what lets the next SetDuration show the label again.
      _currentDuration = 0.0f;
      Hide();
    }
  }
}

void UI_follow_worldObject::PlaceOver(const engine::Vec3& world) {
  if (!mCamera || !rt) return;
  const engine::Vec3 screen = mCamera->WorldToScreenPoint(world);
  rt->SetPosition(engine::Vec3(screen.x, screen.y, 0.0f));
}
