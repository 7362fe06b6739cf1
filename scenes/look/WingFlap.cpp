/*
 * Reads the rest pose of the body and up to two wings once, then sets both afresh from it each
 * frame with two wrapped sine phases, so no error builds up.
 */
#include "scenes/look/WingFlap.h"

#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace islehaul::look {

using engine::Vec3;

void WingFlap::OnFirstActive() {
  engine::Transform& t = GetTransform();
  restPosition_ = t.GetLocalPosition();
  wingCount_ = 0;
  for (engine::Transform* child : t.GetChildren()) {
    if (wingCount_ == static_cast<int>(wings_.size())) break;
    if (child->GetSceneObject().GetName() != "Wing") continue;
    Wing& w = wings_[static_cast<size_t>(wingCount_++)];
    w.transform = child;
    w.rest = child->GetLocalRotation();
    w.side = child->GetLocalPosition().x >= 0.0f ? 1.0f : -1.0f;
  }
  // Its own point of the bob, from where it stands: the same every run.
  const Vec3 at = t.GetPosition();
  // Hashes the level position: the large factor drives nearby spots apart, and taking off the
  // floor leaves 0 to 1 even below zero, as -2.3 gives 0.7.
  const float h = std::sin(at.x * 12.9898f + at.z * 78.233f) * 43758.5453f;
  bobPhase_ = h - std::floor(h);
  beatPhase_ = bobPhase_;
}

void WingFlap::OnFrame() {
  const float dt = engine::Time::GetDeltaTime();
  if (dt <= 0.0f) return;
  beatPhase_ += dt * beatsPerSecond;
  beatPhase_ -= std::floor(beatPhase_);
  bobPhase_ += dt * bobsPerSecond;
  bobPhase_ -= std::floor(bobPhase_);
  constexpr float kTurn = 2.0f * engine::math::kPi;
  beat_ = beatDegrees * std::sin(beatPhase_ * kTurn);
  bob_ = bobHeight * std::sin(bobPhase_ * kTurn);
  for (int i = 0; i < wingCount_; ++i) {
    // The beat multiplies the rest rotation from the left, so it turns about the body's forward
    // axis, not the wing's own.
    Wing& w = wings_[static_cast<size_t>(i)];
    // Up and down about the body's length: the two wings mirror each other.
    if (w.transform)
      w.transform->SetLocalRotation(engine::math::AngleAxisDeg(beat_ * w.side, engine::math::kForward) * w.rest);
  }
  GetTransform().SetLocalPosition(restPosition_ + Vec3(0.0f, bob_, 0.0f));
}

}  // namespace islehaul::look
