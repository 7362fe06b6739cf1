#include "scenes/look/NodeMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace islehaul::look {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {
// Springs per kind: trees sway slow and far, rocks barely rock but jolt.
struct Feel {
  float kick;       // lean speed a hit gives, radians per second
  float stiffness;  // per second squared
  float damping;    // per second
  float maxLean;    // radians
};
constexpr Feel kTree{2.4f, 150.0f, 6.5f, 0.38f};
constexpr Feel kRock{1.0f, 420.0f, 16.0f, 0.08f};
constexpr float kFallAngle = 1.52f;  // radians: lying almost flat on the ground
constexpr float kSettled = 1e-3f;

const Feel& FeelOf(NodeMotion::Kind kind) { return kind == NodeMotion::Kind::Tree ? kTree : kRock; }

// A damped spring towards 0, one semi-implicit step.
template <class T>
void Spring(T& x, T& v, float stiffness, float damping, float dt) {
  v += (-stiffness * x - damping * v) * dt;
  x += v * dt;
}

float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

float NodeMotion::GetLeanDegrees() const {
  if (fall_ >= 0.0f) {
    const float u = std::min(1.0f, fall_ / kFallTime);
    return engine::math::Degrees(kFallAngle * u * u);
  }
  return engine::math::Degrees(Length(lean_));
}

void NodeMotion::CaptureRest() {
  if (captured_) return;
  captured_ = true;
  engine::Transform& t = GetTransform();
  restPosition_ = t.GetLocalPosition();
  restRotation_ = t.GetLocalRotation();
  restScale_ = t.GetLocalScale();
  chunkCount_ = 0;
  for (engine::Transform* child : t.GetChildren()) {
    if (chunkCount_ == static_cast<int>(chunks_.size())) break;
    Chunk& c = chunks_[static_cast<size_t>(chunkCount_++)];
    c.transform = child;
    c.rest = child->GetLocalPosition();
    const Vec3 level(c.rest.x, 0.0f, c.rest.z);
    // The middle one stays: the chunks around it split off it.
    c.out = glm::length(level) > 1e-3f ? glm::normalize(level) + Vec3(0.0f, 0.3f, 0.0f) : Vec3(0.0f);
  }
}

void NodeMotion::OnEnable() {
  // Shown again (a node that grew back): it stands at rest. The first time, a blow
  // may already have come (the cues add this at a node's first blow).
  CaptureRest();
  if (enabledBefore_) Rest();
  enabledBefore_ = true;
}

void NodeMotion::Rest() {
  lean_ = leanSpeed_ = Vec2(0.0f);
  squash_ = squashSpeed_ = split_ = splitSpeed_ = 0.0f;
  fall_ = -1.0f;
  moving_ = false;
  Apply();
}

namespace {
// The level part of a world direction in the parent's space, of length 1.
Vec2 LevelWay(const engine::Transform& t, const Vec3& world) {
  Vec3 d = t.GetParent() ? t.GetParent()->InverseTransformDirection(world) : world;
  Vec2 level(d.x, d.z);
  const float n = Length(level);
  return n > 1e-4f ? level / n : Vec2(0.0f, 1.0f);
}
}  // namespace

void NodeMotion::Hit(const Vec3& awayWorld) {
  CaptureRest();
  if (fall_ >= 0.0f) return;
  const Feel& feel = FeelOf(kind);
  leanSpeed_ += LevelWay(GetTransform(), awayWorld) * feel.kick;
  if (kind == Kind::Rock) {
    squashSpeed_ += 2.6f;
    splitSpeed_ += 3.2f;
  }
  moving_ = true;
}

void NodeMotion::Break(const Vec3& awayWorld) {
  CaptureRest();
  if (kind == Kind::Rock) {
    // Shown for the moment the rock still stands: its chunks burst apart.
    squashSpeed_ += 3.0f;
    splitSpeed_ += 6.0f;
    moving_ = true;
    return;
  }
  if (fall_ >= 0.0f) return;
  // Falls the way it leans, or away from the blow when it stands upright.
  fallWay_ = Length(lean_) > 0.05f ? lean_ / Length(lean_) : LevelWay(GetTransform(), awayWorld);
  fall_ = 0.0f;
  moving_ = true;
}

void NodeMotion::OnFrame() {
  if (!moving_) return;
  const float dt = engine::Time::GetDeltaTime();
  if (dt <= 0.0f) return;
  // Short steps keep the stiff rock springs steady on a slow frame.
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / (1.0f / 60.0f))));
  for (int i = 0; i < steps; ++i) Step(dt / static_cast<float>(steps));
  Apply();
}

void NodeMotion::Step(float dt) {
  if (fall_ >= 0.0f) {
    fall_ += dt;
    return;  // stays down until the node hides it; shown again, it stands (OnEnable)
  }
  const Feel& feel = FeelOf(kind);
  Spring(lean_, leanSpeed_, feel.stiffness, feel.damping, dt);
  const float n = Length(lean_);
  if (n > feel.maxLean) lean_ *= feel.maxLean / n;
  Spring(squash_, squashSpeed_, 900.0f, 22.0f, dt);
  Spring(split_, splitSpeed_, 260.0f, 14.0f, dt);
  squash_ = std::clamp(squash_, -0.25f, 0.25f);
  split_ = std::clamp(split_, -0.2f, 0.6f);
  const bool settled = Length(lean_) < kSettled && Length(leanSpeed_) < kSettled && std::fabs(squash_) < kSettled &&
                       std::fabs(squashSpeed_) < kSettled && std::fabs(split_) < kSettled &&
                       std::fabs(splitSpeed_) < kSettled;
  if (settled) {
    lean_ = leanSpeed_ = Vec2(0.0f);
    squash_ = squashSpeed_ = split_ = splitSpeed_ = 0.0f;
    moving_ = false;
  }
}

void NodeMotion::Apply() {
  engine::Transform& t = GetTransform();
  Vec2 lean = lean_;
  Vec3 position = restPosition_;
  Vec3 scale = restScale_;
  if (fall_ >= 0.0f) {
    // Tips over slowly, then faster, like a trunk giving way; lying down, it sinks
    // and shrinks away.
    const float u = std::min(1.0f, fall_ / kFallTime);
    lean = fallWay_ * (kFallAngle * u * u);
    const float sink = std::clamp((fall_ - kFallTime) / kSinkTime, 0.0f, 1.0f);
    const float s = 1.0f - sink * sink * (3.0f - 2.0f * sink);
    scale = restScale_ * std::max(s, 0.0f);
    position.y -= 0.6f * sink;
  } else if (kind == Kind::Rock) {
    scale = restScale_ * Vec3(1.0f + 0.5f * squash_, 1.0f - squash_, 1.0f + 0.5f * squash_);
  }
  const float angle = Length(lean);
  Quat rotation = restRotation_;
  if (angle > 1e-5f) {
    // The top moves along the lean: about the level axis up x lean.
    const Vec3 way(lean.x / angle, 0.0f, lean.y / angle);
    rotation = glm::angleAxis(angle, glm::normalize(glm::cross(engine::math::kUp, way))) * restRotation_;
  }
  t.SetLocalRotation(rotation);
  t.SetLocalScale(scale);
  t.SetLocalPosition(position);
  for (int i = 0; i < chunkCount_; ++i) {
    Chunk& c = chunks_[static_cast<size_t>(i)];
    if (c.transform) c.transform->SetLocalPosition(c.rest + c.out * std::max(split_, 0.0f));
  }
}

}  // namespace islehaul::look
