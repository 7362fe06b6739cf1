/*
 * Turns planned finger gestures into at most one press or release per frame. Hold, Lift and
 * TapObject append steps to a queue, and Sample takes one off the front each frame. down_ changes
 * as steps are planned and pressedNow_ as Sample plays them, so the two can differ while steps
 * wait.
 */
#include "bots/BotTouch.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/ui/UiSystem.h"

namespace islehaul {

void BotTouch::Sample(engine::InputFrame& frame) {
  frame.Clear();
  if (!queue_.empty()) {
    const Step step = queue_.front();
    queue_.pop_front();
    if (step.kind == Step::Press) {
      frame.pointerPressed = true;
      pressedNow_ = true;
    } else {
      frame.pointerReleased = true;
      pressedNow_ = false;
    }
    frame.pointerPosition = step.at;
    return;
  }
  if (pressedNow_) frame.pointerPosition = at_;
}

bool BotTouch::Hold(engine::Vec2 at) {
  // Only a new press is checked and queued; a finger already down just moves at_, so a drag may
  // pass over buttons.
  if (!down_) {
    if (!engine::UiSystem::Current().IsFreeForDrag(at)) {
      engine::UiSystem::Current().FailTap(
          fmt::format("a drag would start at {:.0f},{:.0f}, over a button or off screen", at.x, at.y));
      return false;
    }
    queue_.push_back({Step::Press, at});
  }
  down_ = true;
  at_ = at;
  return true;
}

void BotTouch::Lift() {
  if (down_) queue_.push_back({Step::Release, at_});
  down_ = false;
}

bool BotTouch::TapObject(std::string_view path) {
  const std::optional<engine::Vec2> at = engine::UiSystem::Current().AimTap(path);
  if (!at) return false;
  // Lifting after the aim leaves a drag under way untouched when the aim fails. From a held finger
  // the tap takes three frames: release, press, release.
  Lift();
  queue_.push_back({Step::Press, *at});
  queue_.push_back({Step::Release, *at});
  return true;
}

bool BotTouch::StartDrag(engine::Vec2 preferred) {
  Lift();
  const std::optional<engine::Vec2> at = FreePointNear(preferred);
  if (!at) {
    engine::UiSystem::Current().FailTap(
        fmt::format("no point near {:.0f},{:.0f} is free of buttons to start a drag", preferred.x, preferred.y));
    return false;
  }
  dragStart_ = *at;
  return Hold(*at);
}

std::optional<engine::Vec2> BotTouch::FreePointNear(engine::Vec2 preferred) {
  engine::UiSystem& ui = engine::UiSystem::Current();
  if (ui.IsFreeForDrag(preferred)) return preferred;
  constexpr int kDirections = 12;
  // Twenty rings of twelve points, 30 degrees apart; the first free point wins, so nearness is
  // only as fine as the 24-unit ring step.
  for (float r = 24.0f; r <= 480.0f; r += 24.0f)
    for (int k = 0; k < kDirections; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / kDirections;
      const engine::Vec2 p = preferred + r * engine::Vec2(std::cos(a), std::sin(a));
      if (ui.IsFreeForDrag(p)) return p;
    }
  return std::nullopt;
}

void BotTouch::Reset() {
  queue_.clear();
  down_ = false;
  pressedNow_ = false;
}

}  // namespace islehaul
