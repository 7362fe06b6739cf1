#include "engine/animation/AnimationController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

namespace engine {

AnimationController::AnimationController() { AddDefaultMappings(); }

AnimationController::AnimationController(const AnimationController& other)
    : ComponentOf<AnimationController>(other),
      states_(other.states_),
      triggerStates_(other.triggerStates_),
      conditions_(other.conditions_),
      speed_(other.speed_) {}

AnimationController::~AnimationController() {
  if (registered_ && App::HasCurrent())
    if (auto* system = App::Current().FindSystem<AnimationSystem>()) system->Remove(this);
}

// --- parameters ----------------------------------------------------------------

template <class T>
void AnimationController::SetParameter(Parameters<T>& into, std::string_view call, std::string_view name, T value) {
  Record(fmt::format("{} {} {}", call, name, value));
  into.Set(name, value);
}

void AnimationController::SetFloat(std::string_view name, float value) {
  SetParameter(floats_, "SetFloat", name, value);
}
float AnimationController::GetFloat(std::string_view name) const { return floats_.Get(name); }
void AnimationController::SetInteger(std::string_view name, int value) {
  SetParameter(ints_, "SetInteger", name, value);
}
int AnimationController::GetInteger(std::string_view name) const { return ints_.Get(name); }
void AnimationController::SetBool(std::string_view name, bool value) { SetParameter(bools_, "SetBool", name, value); }
bool AnimationController::GetBool(std::string_view name) const { return bools_.Get(name); }

void AnimationController::SetTrigger(std::string_view name) {
  Record(fmt::format("SetTrigger {}", name));
  if (!GetTrigger(name)) triggers_.emplace_back(name);
}

void AnimationController::ResetTrigger(std::string_view name) {
  Record(fmt::format("ResetTrigger {}", name));
  std::erase(triggers_, name);
}

bool AnimationController::GetTrigger(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

// --- playback --------------------------------------------------------------------

void AnimationController::Play(std::string_view state) {
  Record(fmt::format("Play {}", state));
  if (IsPlaying(state)) return;
  StartState(state, 0.0f, false);
}

void AnimationController::Play(std::string_view state, float normalizedTime) {
  Record(fmt::format("Play {} {}", state, normalizedTime));
  StartState(state, normalizedTime, false);
}

void AnimationController::SetSpeed(float speed) {
  Record(fmt::format("SetSpeed {}", speed));
  speed_ = speed;
}

float AnimationController::normalizedTime() const {
  if (state_.empty() || clip_.duration <= 0.0f) return 0.0f;
  return time_ / clip_.duration;
}

void AnimationController::SetNormalizedTime(float normalizedTime) {
  Record(fmt::format("SetNormalizedTime {}", normalizedTime));
  if (!state_.empty()) time_ = std::max(0.0f, normalizedTime) * clip_.duration;
}

// --- mappings --------------------------------------------------------------------

void AnimationController::MapState(std::string state, PoseClip clip) {
  if (clip.duration <= 0.0f) clip.duration = 1e-3f;
  states_[std::move(state)] = clip;
}

void AnimationController::MapTrigger(std::string trigger, std::string state) {
  triggerStates_[std::move(trigger)] = std::move(state);
}

void AnimationController::MapBool(std::string param, std::string state) {
  conditions_.push_back({Condition::Kind::Bool, std::move(param), 0.0f, 0, std::move(state)});
}

void AnimationController::MapFloatAbove(std::string param, float threshold, std::string state) {
  conditions_.push_back({Condition::Kind::FloatAbove, std::move(param), threshold, 0, std::move(state)});
}

void AnimationController::MapIntegerEquals(std::string param, int value, std::string state) {
  conditions_.push_back({Condition::Kind::IntegerEquals, std::move(param), 0.0f, value, std::move(state)});
}

void AnimationController::ClearMappings() {
  states_.clear();
  triggerStates_.clear();
  conditions_.clear();
}

void AnimationController::AddDefaultMappings() {
  for (const char* s : {"pop", "Show", "ResourceAppear"}) MapState(s, PoseClip::Of(PoseKind::Pop));
  for (const char* s : {"shake", "hit", "Interact"}) MapState(s, PoseClip::Of(PoseKind::Shake));
  for (const char* s : {"shrink", "Hide", "Bubble_out"}) MapState(s, PoseClip::Of(PoseKind::Shrink));
  MapState("Die", PoseClip::Of(PoseKind::Shrink, 0.6f));  // a felled tree sinks a little slower
  MapState("fade", PoseClip::Of(PoseKind::Fade));
  MapState("Walk", PoseClip::Of(PoseKind::Walk));
  MapState("bounce", PoseClip::Of(PoseKind::Bounce));
  MapState("squash", PoseClip::Of(PoseKind::Squash));
  MapTrigger("Show", "Show");
  MapTrigger("Hide", "Hide");
  MapBool("isWalk", "Walk");
  MapFloatAbove("Velocity", 0.1f, "Walk");
  MapFloatAbove("velocity", 0.1f, "Walk");
  MapIntegerEquals("animationState", 2, "Walk");
  MapBool("Interact", "Interact");
}

const PoseClip* AnimationController::FindState(std::string_view state) const {
  auto it = states_.find(state);
  return it == states_.end() ? nullptr : &it->second;
}

// --- record ------------------------------------------------------------------------

void AnimationController::Record(std::string call) {
  if (calls_.size() >= kMaxCalls) calls_.pop_front();
  calls_.push_back(std::move(call));
}

bool AnimationController::WasCalled(std::string_view call) const {
  return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

// --- stepping ----------------------------------------------------------------------

void AnimationController::OnEnable() {
  App::Current().System<AnimationSystem>().Add(this);
  registered_ = true;
}

void AnimationController::OnDisable() {
  // Leaving the screen mid-pose must not leave the object shrunk or tilted.
  RestoreRestPose();
  EndState();
  if (auto* system = App::Current().FindSystem<AnimationSystem>()) system->Remove(this);
  registered_ = false;
}

bool AnimationController::Holds(const Condition& c) const {
  switch (c.kind) {
    case Condition::Kind::Bool:
      return GetBool(c.param);
    case Condition::Kind::FloatAbove:
      return GetFloat(c.param) > c.threshold;
    case Condition::Kind::IntegerEquals:
      return GetInteger(c.param) == c.value;
  }
  return false;
}

bool AnimationController::Busy() const { return !state_.empty() && !fromCondition_ && clip_.kind != PoseKind::None; }

void AnimationController::StartState(std::string_view state, float normalizedTime, bool fromCondition) {
  const PoseClip* clip = FindState(state);
  clip_ = clip ? *clip : PoseClip::Of(PoseKind::None);
  if (fromCondition) clip_.loop = true;
  state_ = std::string(state);
  time_ = std::max(0.0f, normalizedTime) * clip_.duration;
  fromCondition_ = fromCondition;
}

void AnimationController::EndState() {
  state_.clear();
  clip_ = PoseClip::Of(PoseKind::None);
  time_ = 0.0f;
  fromCondition_ = false;
}

void AnimationController::ConsumeTriggers() {
  for (size_t i = 0; i < triggers_.size();) {
    auto it = triggerStates_.find(triggers_[i]);
    if (it == triggerStates_.end()) {
      ++i;
      continue;
    }
    triggers_.erase(triggers_.begin() + i);
    // No re-entry: a second "Hide" while hiding changes nothing.
    if (!(IsPlaying(it->second) && !fromCondition_)) StartState(it->second, 0.0f, false);
  }
}

void AnimationController::UpdateConditions() {
  if (Busy()) return;
  for (const Condition& c : conditions_) {
    if (!Holds(c)) continue;
    if (!(fromCondition_ && state_ == c.state)) StartState(c.state, 0.0f, true);
    return;
  }
  if (fromCondition_) EndState();
}

void AnimationController::Step(float gameDelta) {
  ConsumeTriggers();
  UpdateConditions();
  if (!state_.empty()) {
    time_ = std::max(0.0f, time_ + gameDelta * speed_);
    const bool oneShot = !clip_.loop && clip_.kind != PoseKind::None;
    if (oneShot && time_ >= clip_.duration) {
      if (clip_.hold) {
        time_ = clip_.duration;
      } else {
        EndState();
        UpdateConditions();
      }
    }
  }
  ApplyPose();
}

void AnimationController::ApplyPose() {
  if (state_.empty() || clip_.kind == PoseKind::None) {
    RestoreRestPose();
    return;
  }
  WritePose(EvaluatePose(clip_, normalizedTime()));
}

void AnimationController::WritePose(const PoseSample& pose) {
  Transform& t = transform();
  if (!posing_ || t.localScale() != writtenScale_) restScale_ = t.localScale();
  if (!posing_ || t.localRotation() != writtenRotation_) restRotation_ = t.localRotation();
  posing_ = true;
  t.SetLocalScale(restScale_ * pose.scale);
  t.SetLocalRotation(restRotation_ * pose.rotation);
  // Read back: the transform normalises rotations.
  writtenScale_ = t.localScale();
  writtenRotation_ = t.localRotation();
  alpha_ = pose.alpha;
}

void AnimationController::RestoreRestPose() {
  alpha_ = 1.0f;
  if (!posing_) return;
  posing_ = false;
  Transform& t = transform();
  // Whatever someone else set meanwhile stands.
  if (t.localScale() == writtenScale_) t.SetLocalScale(restScale_);
  if (t.localRotation() == writtenRotation_) t.SetLocalRotation(restRotation_);
}

}  // namespace engine
