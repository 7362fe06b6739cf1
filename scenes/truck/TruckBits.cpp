#include "scenes/truck/TruckBits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/truck/TruckCamera.h"

namespace islehaul::truck {

using engine::Vec3;

namespace {
// Spots for dropped pieces come from a counter of their own, so that effects never
// shift the game's random draws and runs still repeat exactly.
float NextSpread() {
  static uint32_t state = 0x9E3779B9u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state & 0xFFFF) / 65535.0f;
}
}  // namespace

void PieceHop::OnFirstActive() {
  from_ = GetTransform().GetPosition();
  const float angle = NextSpread() * 6.2831853f;
  const float r = spread * (0.35f + 0.65f * NextSpread());
  to_ = Vec3(from_.x + std::cos(angle) * r, groundY, from_.z + std::sin(angle) * r);
  t_ = 0.0f;
}

void PieceHop::OnFrame() {
  if (t_ < 0.0f) return;
  t_ = std::min(1.0f, t_ + engine::Time::GetDeltaTime() / duration);
  Vec3 p = engine::math::LerpUnclamped(from_, to_, t_);
  p.y += 1.2f * 4.0f * t_ * (1.0f - t_);  // a little arc on the way down
  GetTransform().SetPosition(p);
  // Landed: nothing more to do for the rest of the piece's life on the ground.
  if (t_ >= 1.0f) t_ = -1.0f, SetEnabled(false);
}

void BedSpring::OnFirstActive() {
  restPositions_.clear();
  for (const auto& b : bodies) restPositions_.push_back(b ? b->GetTransform().GetLocalPosition() : Vec3(0.0f));
}

void BedSpring::OnPhysicsStep() {
  const float dt = engine::Time::GetFixedDeltaTime();
  for (size_t i = 0; i < bodies.size(); ++i) {
    engine::PhysicsBody* body = bodies[i].Get();
    if (!body) continue;
    engine::Transform& t = body->GetTransform();
    engine::Quat q = t.GetLocalRotation();
    if (q.w < 0.0f) q = -q;
    const float angle = 2.0f * std::acos(std::min(1.0f, q.w));
    Vec3 offset(0.0f);
    if (angle > 1e-4f) offset = glm::normalize(Vec3(q.x, q.y, q.z)) * angle;
    const Vec3 worldOffset = t.GetParent() ? t.GetParent()->GetRotation() * offset : offset;
    body->SetAngularVelocity(body->GetAngularVelocity() - worldOffset * (stiffness * dt));
    // The truck carries the load; it never slides off the bed.
    if (t.GetLocalPosition() != restPositions_[i]) t.SetLocalPosition(restPositions_[i]);
  }
}

void HintBob::OnFirstActive() { base_ = GetTransform().GetLocalPosition(); }

void HintBob::OnFrame() {
  t_ += engine::Time::GetDeltaTime();
  const float s = 0.5f + 0.5f * std::sin(t_ * 6.2831853f / period);
  GetTransform().SetLocalPosition(base_ + Vec3(0.0f, height * s, 0.0f));
}

void ViewFit::OnLateFrame() {
  if (!camera) return;
  const engine::Vec2 screen = engine::Screen::GetSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  const float aspect = screen.x / screen.y;
  const float halfAcross = glm::radians(minHorizontal * 0.5f);
  const float needed = glm::degrees(2.0f * std::atan(std::tan(halfAcross) / aspect));
  camera->SetFieldOfView(std::min(maxVertical, std::max(verticalFov, needed)));
}

void OpeningView::OnFirstActive() {
  if (!follow) return;
  // Along the follow camera's own line of sight, so the glide only comes closer.
  const Vec3 along = glm::normalize(follow->_offset);
  overview_ = focus + along * distance;
  GetTransform().SetPosition(overview_);
  follow->_isFollowing = false;
}

void OpeningView::OnLateFrame() {
  if (done_ || !follow || !follow->_target) return;
  t_ += engine::Time::GetDeltaTime();
  follow->_isFollowing = false;
  const Vec3 behind = follow->_target->GetPosition() + follow->_offset;
  const float f = std::clamp((t_ - hold) / glide, 0.0f, 1.0f);
  const float eased = f * f * (3.0f - 2.0f * f);
  GetTransform().SetPosition(engine::math::LerpUnclamped(overview_, behind, eased));
  if (f >= 1.0f) {
    done_ = true;
    follow->velocity = Vec3(0.0f);
    follow->_isFollowing = true;
    SetEnabled(false);
  }
}

}  // namespace islehaul::truck
