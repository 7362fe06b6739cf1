/*
 * Turns the screen size into a scale factor and puts the canvas object at the screen's centre with
 * that scale. The factor is kept until the screen size changes or a setter that affects it clears
 * scaleKept_. While enabled, the canvas is registered with the current UiSystem, and its frame
 * step just runs that system's update.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::ScaleWithScreen(Vec2 referenceResolution, float match) {
  scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  referenceResolution_ = referenceResolution;
  // Also clears the kept scale and moves the sizing version, which covers the two fields written
  // above, so it comes last.
  SetMatchWidthOrHeight(match);
}

void Canvas::ScaleWithShortSide(Vec2 referenceResolution) {
  scaleMode_ = CanvasScaleMode::ScaleWithShortSide;
  referenceResolution_ = referenceResolution;
  scaleKept_ = false;
  ui_detail::MoveSizingVersion();
}

float Canvas::GetScaleFactor() const {
  // Constant mode bypasses the kept scale, so its setter need not clear it. A factor of 0 or less
  // reads as 1, which keeps GetSize from dividing by zero.
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_ > 0.0f ? constantScale_ : 1.0f;
  Vec2 screen = Input::GetScreenSize();
  if (scaleKept_ && screen == scaleScreen_) return scale_;
  scaleKept_ = true;
  scaleScreen_ = screen;
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return scale_ = 1.0f;
  // A 1280 x 720 reference on a 2400 x 1080 screen gives 1080 / 720 = 1.5, so the canvas measures
  // 1600 x 720 units.
  if (scaleMode_ == CanvasScaleMode::ScaleWithShortSide)
    return scale_ = std::min(screen.x, screen.y) / std::min(referenceResolution_.x, referenceResolution_.y);
  // Blend in log space, so a match of 0.5 between a 2x and a 0.5x fit gives 1x.
  float logW = std::log2(screen.x / referenceResolution_.x);
  float logH = std::log2(screen.y / referenceResolution_.y);
  return scale_ = std::exp2(logW + (logH - logW) * match_);
}

Vec2 Canvas::GetSize() const { return Input::GetScreenSize() / GetScaleFactor(); }

bool Canvas::IsRoot() const {
  if (!HasOwner()) return true;
  for (const Transform* t = GetTransform().GetParent(); t; t = t->GetParent())
    if (ui_detail::Find<Canvas>(t->GetSceneObject())) return false;
  return true;
}

int Canvas::ExecutionOrder() const { return UiSystem::kExecutionOrder; }

void Canvas::PlaceOnScreen() {
  if (!HasOwner()) return;
  Transform& t = GetTransform();
  float s = GetScaleFactor();
  Vec2 screen = Input::GetScreenSize();
  Vec3 centre(screen * 0.5f, 0.0f);
  if (t.GetPosition() != centre) t.SetPosition(centre);
  if (t.GetRotation() != math::Identity()) t.SetRotation(math::Identity());
  Vec3 scale(s, s, 1.0f);
  if (t.GetLocalScale() != scale) t.SetLocalScale(scale);
}

void Canvas::OnCreate() {
  UiRect::Of(GetSceneObject());
  PlaceOnScreen();
}

void Canvas::OnEnable() {
  UiSystem& ui = UiSystem::Current();
  // Taken anew at each enabling, so a canvas switched off and on again changes its place among
  // those of equal sortOrder.
  enableSequence_ = ui.NextEnableSequence();
  ui.Add(this);
  PlaceOnScreen();
}

void Canvas::OnDisable() { UiSystem::Current().Remove(this); }

void Canvas::OnFrame() { UiSystem::Current().Update(); }

}  // namespace engine
