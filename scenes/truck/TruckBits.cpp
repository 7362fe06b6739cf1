/*
 * Animates the small moving parts of the truck scene and steers its camera. Each component records
 * a starting pose or offset when first active, then works from that record on later frames or
 * physics steps, so repeated updates don't drift. The camera parts meet in the follow camera's
 * offsets: the field of view fit rewrites them as the window changes shape, and the opening glide
 * reads them to find its direction and end point. The glide holds following off until it arrives,
 * then hands the camera over and disables itself.
 */
#include "scenes/truck/TruckBits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/layout/WorldLabelLayout.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/progression/TruckTutorial.h"
#include "game/truck/TruckCamera.h"

namespace islehaul::truck {

using engine::Vec3;

namespace {
// Spots for dropped pieces come from a counter of their own, so that effects never
// shift the game's random draws and runs still repeat exactly.
float NextSpread() {
  // Shared by every piece, so the order in which pieces activate decides their spots. The seed
  // must not be zero, because shifts and xors would then yield zero forever.
  static uint32_t state = 0x9E3779B9u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // The low 16 bits map to 0 through 1, both ends included.
  return static_cast<float>(state & 0xFFFF) / 65535.0f;
}
}  // namespace

void PieceHop::OnFirstActive() {
  from_ = GetTransform().GetPosition();
  const float angle = NextSpread() * 6.2831853f;
  // Keeps the landing spot between 35% and 100% of the spread, off the start point: a spread of 2
  // gives 0.7 to 2.
  const float r = spread * (0.35f + 0.65f * NextSpread());
  to_ = Vec3(from_.x + std::cos(angle) * r, groundY, from_.z + std::sin(angle) * r);
  t_ = 0.0f;
}

void PieceHop::OnFrame() {
  // A negative time marks a finished hop.
  if (t_ < 0.0f) return;
  t_ = std::min(1.0f, t_ + engine::Time::GetDeltaTime() / duration);
  Vec3 p = engine::math::LerpUnclamped(from_, to_, t_);
  // The parabola is zero at both ends and peaks at 1.2 halfway, so the piece still lands exactly
  // on its target.
  p.y += 1.2f * 4.0f * t_ * (1.0f - t_);  // a little arc on the way down
  GetTransform().SetPosition(p);
  // Landed: nothing more to do for the rest of the piece's life on the ground.
  if (t_ >= 1.0f) t_ = -1.0f, SetEnabled(false);
}

void BedSpring::OnFirstActive() {
  restPositions_.clear();
  // A missing body still gets an entry, which keeps both lists matched by index for the physics
  // step.
  for (const auto& b : bodies) restPositions_.push_back(b ? b->GetTransform().GetLocalPosition() : Vec3(0.0f));
}

// Pulls each body back towards zero local rotation by changing its spin in proportion to the tilt.
// With stiffness 40 and a step of 0.02, a tilt of 0.1 radians changes the spin by 0.08 radians per
// second.
void BedSpring::OnPhysicsStep() {
  const float dt = engine::Time::GetFixedDeltaTime();
  for (size_t i = 0; i < bodies.size(); ++i) {
    engine::PhysicsBody* body = bodies[i].Get();
    if (!body) continue;
    engine::Transform& t = body->GetTransform();
    engine::Quat q = t.GetLocalRotation();
    // q and -q are the same rotation; a non-negative w picks the shorter way back, at most half a
    // turn.
    if (q.w < 0.0f) q = -q;
    const float angle = 2.0f * std::acos(std::min(1.0f, q.w));
    Vec3 offset(0.0f);
    // Near zero tilt the axis has no usable length, and normalizing it would divide by almost
    // nothing.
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

float ViewFit::FittedPitch(float fov, float basePitch) const {
  // With a margin of 5, a field of view of 60 asks for 35 degrees: a base of 30 rises to 35, a
  // base of 40 stays. The inner max keeps the clamp's bounds in order when the base exceeds
  // maxPitch.
  return std::clamp(0.5f * fov + horizonMargin, basePitch, std::max(basePitch, maxPitch));
}

void ViewFit::OnFirstActive() {
  if (!camera) return;
  baseRotation_ = camera->GetTransform().GetRotation();
  const Vec3 forward = baseRotation_ * Vec3(0.0f, 0.0f, 1.0f);
  basePitch_ = glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
  if (follow) {
    baseOffset_ = follow->_offset;
    baseZoom_ = follow->_zoomOffset;
  }
  based_ = true;
}

void ViewFit::OnLateFrame() {
  if (!camera) return;
  const engine::Vec2 screen = engine::Screen::GetSize();
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  const float aspect = screen.x / screen.y;
  const float halfAcross = glm::radians(minHorizontal * 0.5f);
  // Turns the least horizontal angle into a vertical one: 60 degrees across at aspect 0.5 needs
  // about 98 degrees. The cap on the next line wins, so very narrow windows may show less across.
  const float needed = glm::degrees(2.0f * std::atan(std::tan(halfAcross) / aspect));
  const float fov = std::min(maxVertical, std::max(verticalFov, needed));
  camera->SetFieldOfView(fov);
  if (!based_ || basePitch_ <= 0.0f) return;
  // Tipped about the camera's own right axis, round the ground point each offset looks at.
  const float tip = FittedPitch(fov, basePitch_) - basePitch_;
  const Vec3 right = baseRotation_ * Vec3(1.0f, 0.0f, 0.0f);
  const engine::Quat turn = glm::angleAxis(glm::radians(tip), right);
  const Vec3 forward = baseRotation_ * Vec3(0.0f, 0.0f, 1.0f);
  // The sign of the turn is settled by testing which way lowers the view direction.
  const engine::Quat down = (turn * forward).y <= forward.y ? turn : glm::inverse(turn);
  camera->GetTransform().SetRotation(down * baseRotation_);
  if (!follow) return;
  auto tipped = [&](const Vec3& offset) {
    // Follows the view ray down to the target's height. Offset (0, 10, -10) at 45 degrees down
    // gives the origin, and turning about that point keeps the distance to it.
    const Vec3 looked = offset + forward * (offset.y / std::max(1e-3f, -forward.y));
    return looked + down * (offset - looked);
  };
  follow->_offset = tipped(baseOffset_);
  follow->_zoomOffset = tipped(baseZoom_);
}

void HintCompass::OnLateFrame() {
  if (!arrow) return;
  engine::SceneObject& shown = arrow->GetSceneObject();
  const engine::Camera* camera = engine::Camera::GetMain();
  const TruckTutorial* tutorial = TruckTutorial::Instance();
  const engine::TextLabel3D* mark = nullptr;
  if (camera && truck && tutorial && !tutorial->IsAllTutorialsRun()) {
    const auto& step = tutorial->tutorialObjs[static_cast<size_t>(tutorial->TutorialPass())];
    if (step.detector)
      if (const engine::Transform* a = step.detector->GetSceneObject().GetTransform().Find("Arrow"))
        mark = a->GetSceneObject().GetComponent<engine::TextLabel3D>();
  }
  bool show = false;
  if (mark) {
    engine::Rect r;
    float em = 0.0f;
    const engine::Vec2 screen = engine::Screen::GetSize();
    const bool inFront = engine::WorldLabelLayout::Project(*mark, *camera, mark->GetLayoutScale(), r, em);
    const bool inSight = inFront && !mark->IsHiddenByLayout() && r.min.x >= margin && r.min.y >= margin &&
                         r.max.x <= screen.x - margin && r.max.y <= screen.y - margin;
    if (!inSight) {
      const engine::Vec3 from = camera->WorldToScreenPoint(truck->GetPosition());
      const engine::Vec3 to = camera->WorldToScreenPoint(mark->GetTransform().GetPosition());
      engine::Vec2 d(to.x - from.x, to.y - from.y);
      if (to.z <= 0.0f) d = -d;  // behind the camera: the way round
      // With both points almost on the same pixel there is no direction to show, so the arrow
      // stays hidden.
      if (glm::length(d) > 1.0f) {
        d = glm::normalize(d);
        const engine::Canvas* canvas = arrow->GetCanvas();
        const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
        arrow->SetPosition(engine::Vec2(from) + d * (distance * scale));
        // The sprite points down (-y): turn it to point along d.
        const float degrees = glm::degrees(std::atan2(d.y, d.x)) + 90.0f;
        arrow->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, degrees));
        show = true;
      }
    }
  }
  if (shown.IsActiveSelf() != show) shown.SetActive(show);
}

// Backs away along the follow offset in steps of 5 until all eight corners of the island's box fit
// the view. If none fits, the camera stays at the last distance, 400.
void OpeningView::FitOverview() {
  engine::Camera* camera = GetSceneObject().GetComponent<engine::Camera>();
  if (!follow || !camera) return;
  const Vec3 along = glm::normalize(follow->_offset);
  const Vec3 focus = (islandMin + islandMax) * 0.5f;
  for (float d = 30.0f; d <= 400.0f; d += 5.0f) {
    GetTransform().SetPosition(focus + along * d);
    bool fits = true;
    for (int i = 0; i < 8 && fits; ++i) {
      // The bits of i choose min or max per axis: i = 5 gives max x, min y, max z.
      const Vec3 c((i & 1) ? islandMax.x : islandMin.x, (i & 2) ? islandMax.y : islandMin.y,
                   (i & 4) ? islandMax.z : islandMin.z);
      const Vec3 v = camera->WorldToViewportPoint(c);
      fits = v.z > 0.0f && v.x >= 0.03f && v.x <= 0.97f && v.y >= 0.16f && v.y <= 0.86f;
    }
    if (fits) break;
  }
  overview_ = GetTransform().GetPosition();
}

void OpeningView::OnFirstActive() {
  if (!follow) return;
  FitOverview();
  follow->_isFollowing = false;
}

void OpeningView::OnLateFrame() {
  if (done_ || !follow || !follow->_target) return;
  t_ += engine::Time::GetDeltaTime();
  follow->_isFollowing = false;
  // The window's shape sets the field of view (ViewFit) in the late steps too.
  if (t_ <= hold) FitOverview();
  // Worked out anew each frame, so the glide ends behind the target even if it has moved.
  const Vec3 behind = follow->_target->GetPosition() + follow->_offset;
  const float f = std::clamp((t_ - hold) / glide, 0.0f, 1.0f);
  // Eases in and out: f = 0.25 gives about 0.16, and the speed is zero at both ends.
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
