#include "engine/animation/AnimationController.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "engine/animation/AnimationSystem.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Parameter and state names seen by any controller, each stored once: a record entry
// keeps the id, and a name already seen is found without allocating.
class NameTable {
 public:
  static uint32_t Id(std::string_view name) {
    auto& ids = Ids();
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    auto [it, inserted] = ids.emplace(std::string(name), static_cast<uint32_t>(Names().size()));
    Names().push_back(&it->first);
    return it->second;
  }
  static const std::string& Name(uint32_t id) { return *Names()[id]; }

 private:
  // Looked up by string_view without making a string.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>>;
  static Map& Ids() {
    static Map ids;
    return ids;
  }
  static std::vector<const std::string*>& Names() {
    static std::vector<const std::string*> names;
    return names;
  }
};

}  // namespace

AnimationName AnimationController::Name(std::string_view name) { return AnimationName{NameTable::Id(name)}; }

AnimationController::AnimationController() { AddDefaultMappings(); }

AnimationController::AnimationController(const AnimationController& other)
    : ComponentOf<AnimationController>(other),
      states_(other.states_),
      triggerStates_(other.triggerStates_),
      conditions_(other.conditions_),
      speed_(other.speed_),
      poseTarget_(other.poseTarget_) {}

AnimationController::~AnimationController() {
  if (registered_ && App::HasCurrent())
    if (auto* system = App::Current().FindSystem<AnimationSystem>()) system->Remove(this);
}

// --- parameters ----------------------------------------------------------------

template <class T>
void AnimationController::SetParameter(Parameters<T>& into, Request request, AnimationName name, T value) {
  request.name = name.id;
  Record(request);
  into.Set(name.id, value);
}

void AnimationController::SetFloat(AnimationName name, float value) {
  SetParameter(floats_, Request{.kind = Request::Kind::SetFloat, .f = value}, name, value);
}
void AnimationController::SetInteger(AnimationName name, int value) {
  SetParameter(ints_, Request{.kind = Request::Kind::SetInteger, .i = value}, name, value);
}
void AnimationController::SetBool(AnimationName name, bool value) {
  SetParameter(bools_, Request{.kind = Request::Kind::SetBool, .b = value}, name, value);
}

void AnimationController::SetTrigger(std::string_view name) {
  const uint32_t id = NameTable::Id(name);
  Record(Request{.kind = Request::Kind::SetTrigger, .name = id});
  if (std::find(triggers_.begin(), triggers_.end(), id) == triggers_.end()) triggers_.push_back(id);
}

void AnimationController::ResetTrigger(std::string_view name) {
  const uint32_t id = NameTable::Id(name);
  Record(Request{.kind = Request::Kind::ResetTrigger, .name = id});
  std::erase(triggers_, id);
}

bool AnimationController::GetTrigger(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), NameTable::Id(name)) != triggers_.end();
}

// --- playback --------------------------------------------------------------------

void AnimationController::Play(std::string_view state) {
  Record(Request{.kind = Request::Kind::Play, .name = NameTable::Id(state)});
  if (IsPlaying(state)) return;
  StartState(state, 0.0f, false);
}

void AnimationController::Play(std::string_view state, float normalizedTime) {
  Record(Request{.kind = Request::Kind::PlayAt, .name = NameTable::Id(state), .f = normalizedTime});
  StartState(state, normalizedTime, false);
}

void AnimationController::SetSpeed(float speed) {
  Record(Request{.kind = Request::Kind::SetSpeed, .f = speed});
  speed_ = speed;
}

float AnimationController::GetNormalizedTime() const {
  if (state_.empty() || clip_.duration <= 0.0f) return 0.0f;
  return time_ / clip_.duration;
}

void AnimationController::SetNormalizedTime(float normalizedTime) {
  Record(Request{.kind = Request::Kind::SetNormalizedTime, .f = normalizedTime});
  if (!state_.empty()) time_ = std::max(0.0f, normalizedTime) * clip_.duration;
}

// --- mappings --------------------------------------------------------------------

void AnimationController::SetPoseTarget(Transform* target) {
  if (target == poseTarget_.Get()) return;
  RestoreRestPose();  // the old target goes back to rest
  poseTarget_ = target;
}

Transform& AnimationController::PosedTransform() {
  Transform* t = poseTarget_.Get();
  return t ? *t : GetTransform();
}

void AnimationController::MapState(std::string state, PoseClip clip) {
  if (clip.duration <= 0.0f) clip.duration = 1e-3f;
  states_[std::move(state)] = clip;
}

void AnimationController::MapTrigger(std::string trigger, std::string state) {
  triggerStates_[std::move(trigger)] = std::move(state);
}

void AnimationController::MapBool(std::string param, std::string state) {
  conditions_.push_back({Condition::Kind::Bool, NameTable::Id(param), 0.0f, 0, std::move(state)});
}

void AnimationController::MapFloatAbove(std::string param, float threshold, std::string state) {
  conditions_.push_back({Condition::Kind::FloatAbove, NameTable::Id(param), threshold, 0, std::move(state)});
}

void AnimationController::MapIntegerEquals(std::string param, int value, std::string state) {
  conditions_.push_back({Condition::Kind::IntegerEquals, NameTable::Id(param), 0.0f, value, std::move(state)});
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

void AnimationController::Record(const Request& request) {
  if (requests_.capacity() == 0) requests_.reserve(kMaxCalls);
  if (requests_.size() < kMaxCalls) {
    requests_.push_back(request);
  } else {
    requests_[oldest_] = request;
    oldest_ = (oldest_ + 1) % kMaxCalls;
  }
  ++recordVersion_;
}

std::string AnimationController::Text(const Request& r) {
  using K = Request::Kind;
  switch (r.kind) {
    case K::Play:
      return fmt::format("Play {}", NameTable::Name(r.name));
    case K::PlayAt:
      return fmt::format("Play {} {}", NameTable::Name(r.name), r.f);
    case K::SetTrigger:
      return fmt::format("SetTrigger {}", NameTable::Name(r.name));
    case K::ResetTrigger:
      return fmt::format("ResetTrigger {}", NameTable::Name(r.name));
    case K::SetFloat:
      return fmt::format("SetFloat {} {}", NameTable::Name(r.name), r.f);
    case K::SetInteger:
      return fmt::format("SetInteger {} {}", NameTable::Name(r.name), r.i);
    case K::SetBool:
      return fmt::format("SetBool {} {}", NameTable::Name(r.name), r.b);
    case K::SetSpeed:
      return fmt::format("SetSpeed {}", r.f);
    case K::SetNormalizedTime:
      return fmt::format("SetNormalizedTime {}", r.f);
  }
  return {};
}

const std::deque<std::string>& AnimationController::GetCalls() const {
  if (textVersion_ != recordVersion_) {
    callsText_.clear();
    for (size_t k = 0; k < requests_.size(); ++k)
      callsText_.push_back(Text(requests_[(oldest_ + k) % requests_.size()]));
    textVersion_ = recordVersion_;
  }
  return callsText_;
}

bool AnimationController::WasCalled(std::string_view call) const {
  const auto& text = GetCalls();
  return std::find(text.begin(), text.end(), call) != text.end();
}

void AnimationController::ClearCalls() {
  requests_.clear();
  oldest_ = 0;
  ++recordVersion_;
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
      return bools_.Get(c.param);
    case Condition::Kind::FloatAbove:
      return floats_.Get(c.param) > c.threshold;
    case Condition::Kind::IntegerEquals:
      return ints_.Get(c.param) == c.value;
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
    auto it = triggerStates_.find(NameTable::Name(triggers_[i]));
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
  WritePose(EvaluatePose(clip_, GetNormalizedTime()));
}

void AnimationController::WritePose(const PoseSample& pose) {
  Transform& t = PosedTransform();
  const bool restMoved = !posing_ || t.GetLocalScale() != writtenScale_ || t.GetLocalRotation() != writtenRotation_;
  alpha_ = pose.alpha;
  // A held or frozen pose over an untouched rest: the transform already shows it.
  if (!restMoved && pose.scale == lastPose_.scale && pose.rotation == lastPose_.rotation) return;
  if (!posing_ || t.GetLocalScale() != writtenScale_) restScale_ = t.GetLocalScale();
  if (!posing_ || t.GetLocalRotation() != writtenRotation_) restRotation_ = t.GetLocalRotation();
  posing_ = true;
  lastPose_ = pose;
  t.SetLocalRotationAndScale(restRotation_ * pose.rotation, restScale_ * pose.scale);
  // Read back: the transform normalises rotations.
  writtenScale_ = t.GetLocalScale();
  writtenRotation_ = t.GetLocalRotation();
}

void AnimationController::RestoreRestPose() {
  alpha_ = 1.0f;
  if (!posing_) return;
  posing_ = false;
  Transform& t = PosedTransform();
  // Whatever someone else set meanwhile stands.
  if (t.GetLocalScale() == writtenScale_) t.SetLocalScale(restScale_);
  if (t.GetLocalRotation() == writtenRotation_) t.SetLocalRotation(restRotation_);
}

}  // namespace engine
