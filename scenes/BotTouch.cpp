/*
 * Plays a scripted finger into the input frame, one queued press or release per sample. Callers
 * plan ahead through down_, while pressedNow_ follows what has been sampled, so the two can differ
 * until the queue drains.
 */
#include "scenes/BotTouch.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"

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
  // Reached only with an empty queue, so a drag made while steps wait shows once they have run.
  if (pressedNow_) frame.pointerPosition = at_;
}

void BotTouch::Hold(engine::Vec2 at) {
  // A move while already down queues nothing; it only changes at_, which Lift() later uses for its
  // release.
  if (!down_) queue_.push_back({Step::Press, at});
  down_ = true;
  at_ = at;
}

void BotTouch::Lift() {
  if (down_) queue_.push_back({Step::Release, at_});
  down_ = false;
}

void BotTouch::Tap(engine::Vec2 at) {
  Lift();
  queue_.push_back({Step::Press, at});
  queue_.push_back({Step::Release, at});
}

bool BotTouch::TapObject(std::string_view path) {
  engine::SceneObject* o = engine::World::Current().GetActiveScene().FindByPath(path);
  if (!o || !o->IsActiveInHierarchy()) return false;
  const engine::UiRect* rect = o->GetComponent<engine::UiRect>();
  if (!rect) return false;
  Tap(rect->GetScreenRect().GetCenter());
  return true;
}

void BotTouch::Reset() {
  queue_.clear();
  down_ = false;
  pressedNow_ = false;
}

}  // namespace islehaul
