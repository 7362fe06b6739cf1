#include "engine/scene/Component.h"

#include <utility>

#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::Component(const Component& other) : Object(other), RoutineOwner(other), enabled_(other.enabled_) {}

Component::~Component() { StopAllRoutines(); }

Transform& Component::transform() { return owner_->transform(); }
const Transform& Component::transform() const { return std::as_const(*owner_).transform(); }

const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && !destroyed_) World::Current().OnComponentEnabledChanged(*this);
}

bool Component::CanStartRoutines() const { return owner_ && owner_->activeInHierarchy() && !destroyed_; }

void Component::OnRoutineRefused() const {
  Log::Warningf("Routine not started: \"{}\" is inactive", owner_ ? owner_->name() : std::string("(unattached)"));
}

}  // namespace engine
