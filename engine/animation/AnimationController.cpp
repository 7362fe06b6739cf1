/*
 * Plays named states on an object as poses computed in code: a scale, a rotation and an alpha laid
 * over the object's rest pose. Triggers, parameter conditions and direct Play calls choose the
 * state, and Step does the work in a fixed order: triggers, conditions, time, pose. A mapped state
 * started by Play or a trigger keeps conditions waiting until it ends, while a condition's state
 * lasts as long as a condition asks for it. Parameter setters only update condition flags, so a
 * step in which nothing changed skips the search. Parameter, trigger and playback calls also go
 * into a ring of recent calls, turned into text only when read.
 */
#include "engine/animation/AnimationController.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <type_traits>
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
  // Gives a new name the next free id, counting from 0, and keeps it for good. Queries such as
  // GetTrigger also add the names they ask about.
  static uint32_t Id(std::string_view name) {
    auto& ids = Ids();
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    // A record entry keeps an id beside its kind in one word.
    if (Names().size() >= (size_t{1} << 28)) throw std::length_error("too many animation names");
    auto [it, inserted] = ids.emplace(std::string(name), static_cast<uint32_t>(Names().size()));
    // The map's keys keep their address when it rehashes and nothing is erased, so the pointer
    // stays good.
    Names().push_back(&it->first);
    return it->second;
  }
  // The id must have come from Id(); it is used as an index without a check.
  static const std::string& Name(uint32_t id) { return *Names()[id]; }

 private:
  // Looked up by string_view without making a string.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>>;
  // Built on first use, so names can be looked up while other static objects are still being set
  // up.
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

// Lets a caller look a name up once and then set the parameter by id, without hashing the text
// every frame.
AnimationName AnimationController::Name(std::string_view name) { return AnimationName{NameTable::Id(name)}; }

AnimationController::AnimationController() { AddDefaultMappings(); }

// Takes over the pose target, speed and mappings only. The playing state, waiting triggers, call
// record and registration are not copied, and the condition flags are tested again because they
// reflected the other controller's parameters.
AnimationController::AnimationController(const AnimationController& other)
    : ComponentOf<AnimationController>(other),
      poseTarget_(other.poseTarget_),
      speed_(other.speed_),
      conditions_(other.conditions_),
      states_(other.states_),
      triggerStates_(other.triggerStates_) {
  // The copy's parameters start fresh.
  for (Condition& c : conditions_) c.holds = Holds(c);
}

// Covers a controller destroyed while still registered. With the app already gone there is no list
// to leave.
AnimationController::~AnimationController() {
  if (registered_ && App::HasCurrent())
    if (auto* system = App::Current().FindSystem<AnimationSystem>()) system->Remove(this);
}

// --- parameters ----------------------------------------------------------------

template <class T>
void AnimationController::SetParameter(Parameters<T>& into, Condition::Kind kind, Request::Kind request,
                                       AnimationName name, T value, uint32_t arg) {
  // Recorded before any early return, so the record also shows calls that changed nothing.
  Record(request, name.id, arg);
  auto& entry = into.Find(name.id);
  const T old = entry.value;
  entry.value = value;
  // A float remembers the band between its nearest thresholds. With thresholds 0.1 and 5, a value
  // of 2 gives the band 0.1 to 5. Moving to 5 stays inside, since 5 > 5 is still false, but moving
  // to 0.1 leaves it, since 0.1 > 0.1 is false while 2 > 0.1 was true.
  if constexpr (std::is_same_v<T, float>) {
    // Still between the same thresholds: no condition on it changes.
    if (entry.low < value && value <= entry.high) return;
    // Opened fully, then narrowed by the loop below to the closest threshold on either side.
    entry.low = -std::numeric_limits<float>::infinity();
    entry.high = std::numeric_limits<float>::infinity();
  } else {
    if (old == value) return;
  }
  for (Condition& c : conditions_) {
    // The kind counts too: floats, integers and bools are kept apart, so one name can be a
    // parameter of each.
    if (c.param != name.id || c.kind != kind) continue;
    bool holds = false;
    if constexpr (std::is_same_v<T, float>) {
      holds = value > c.threshold;
      // A NaN threshold never holds and bounds nothing.
      if (c.threshold < value)
        entry.low = std::max(entry.low, c.threshold);
      else if (c.threshold >= value)
        entry.high = std::min(entry.high, c.threshold);
    } else if constexpr (std::is_same_v<T, int>) {
      holds = value == c.value;
    } else {
      holds = value;
    }
    // Only a flag that flips makes the next step search the conditions.
    if (holds != c.holds) {
      c.holds = holds;
      conditionsDirty_ = true;
    }
  }
  // Nothing is between thresholds around a NaN: the next value is tested in full.
  if constexpr (std::is_same_v<T, float>)
    if (std::isnan(value)) entry.low = std::numeric_limits<float>::infinity();
}

// The record keeps the float's raw bits in its one argument word, and Text() turns them back
// without loss.
void AnimationController::SetFloat(AnimationName name, float value) {
  SetParameter(floats_, Condition::Kind::FloatAbove, Request::Kind::SetFloat, name, value,
               std::bit_cast<uint32_t>(value));
}
void AnimationController::SetInteger(AnimationName name, int value) {
  SetParameter(ints_, Condition::Kind::IntegerEquals, Request::Kind::SetInteger, name, value,
               std::bit_cast<uint32_t>(value));
}
void AnimationController::SetBool(AnimationName name, bool value) {
  SetParameter(bools_, Condition::Kind::Bool, Request::Kind::SetBool, name, value, value ? 1u : 0u);
}

// Waiting triggers form a set: setting one twice before the next step fires it once.
void AnimationController::SetTrigger(std::string_view name) {
  const uint32_t id = NameTable::Id(name);
  Record(Request::Kind::SetTrigger, id, 0);
  if (std::find(triggers_.begin(), triggers_.end(), id) == triggers_.end()) triggers_.push_back(id);
  triggersPending_ = true;
}

// Withdraws a trigger that has not been consumed yet; a state it has already started plays on.
void AnimationController::ResetTrigger(std::string_view name) {
  const uint32_t id = NameTable::Id(name);
  Record(Request::Kind::ResetTrigger, id, 0);
  std::erase(triggers_, id);
}

bool AnimationController::GetTrigger(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), NameTable::Id(name)) != triggers_.end();
}

// --- playback --------------------------------------------------------------------

void AnimationController::Play(std::string_view state) {
  const uint32_t id = NameTable::Id(state);
  Record(Request::Kind::Play, id, 0);
  // Playing the current state again does not restart it; the overload with a time does.
  if (IsPlaying(state)) return;
  StartState(id, 0.0f, false);
}

// The time is a fraction of the clip: 0.5 in a clip of 0.6 seconds starts 0.3 seconds in.
void AnimationController::Play(std::string_view state, float normalizedTime) {
  const uint32_t id = NameTable::Id(state);
  Record(Request::Kind::PlayAt, id, std::bit_cast<uint32_t>(normalizedTime));
  StartState(id, normalizedTime, false);
}

// A factor on the time step: 0 freezes the pose, and a negative speed runs it back to its start,
// where Step stops it. Starting another state keeps the speed.
void AnimationController::SetSpeed(float speed) {
  Record(Request::Kind::SetSpeed, 0, std::bit_cast<uint32_t>(speed));
  speed_ = speed;
}

// Not wrapped for loops: two and a half passes give 2.5.
float AnimationController::GetNormalizedTime() const {
  if (!hasState_ || clip_.duration <= 0.0f) return 0.0f;
  return time_ / clip_.duration;
}

void AnimationController::SetNormalizedTime(float normalizedTime) {
  Record(Request::Kind::SetNormalizedTime, 0, std::bit_cast<uint32_t>(normalizedTime));
  if (hasState_) time_ = std::max(0.0f, normalizedTime) * clip_.duration;
}

// --- mappings --------------------------------------------------------------------

void AnimationController::SetPoseTarget(Transform* target) {
  if (target == poseTarget_.Get()) return;
  RestoreRestPose();  // the old target goes back to rest
  // Changed only after the restore, which finds the old target through this field.
  poseTarget_ = target;
}

Transform& AnimationController::PosedTransform() {
  Transform* t = poseTarget_.Get();
  return t ? *t : GetTransform();
}

void AnimationController::MapState(std::string state, PoseClip clip) {
  // Keeps the duration above zero, as normalized time is divided by it.
  if (clip.duration <= 0.0f) clip.duration = 1e-3f;
  // Replaces an earlier clip of that name. A state already playing keeps its own copy until it is
  // started again.
  states_[std::move(state)] = clip;
}

void AnimationController::MapTrigger(std::string trigger, std::string state) {
  const uint32_t id = NameTable::Id(trigger), to = NameTable::Id(state);
  // A trigger leads to one state, so mapping it again replaces the old target.
  auto it = std::find_if(triggerStates_.begin(), triggerStates_.end(), [&](const auto& m) { return m.first == id; });
  if (it != triggerStates_.end())
    it->second = to;
  else
    triggerStates_.emplace_back(id, to);
  // A trigger set before its mapping is consumed at the next step.
  if (!triggers_.empty()) triggersPending_ = true;
}

void AnimationController::MapBool(std::string param, std::string state) {
  AddCondition({.kind = Condition::Kind::Bool, .param = NameTable::Id(param), .state = NameTable::Id(state)});
}

void AnimationController::MapFloatAbove(std::string param, float threshold, std::string state) {
  AddCondition({.kind = Condition::Kind::FloatAbove,
                .param = NameTable::Id(param),
                .threshold = threshold,
                .state = NameTable::Id(state)});
}

void AnimationController::MapIntegerEquals(std::string param, int value, std::string state) {
  AddCondition({.kind = Condition::Kind::IntegerEquals,
                .param = NameTable::Id(param),
                .value = value,
                .state = NameTable::Id(state)});
}

// Order matters: when several conditions hold, the one added first plays.
void AnimationController::AddCondition(Condition c) {
  // The parameter may have been set before this mapping, so the flag starts from its present
  // value.
  c.holds = Holds(c);
  conditions_.push_back(c);
  // The stored bands know nothing of the new threshold. With a band from 0.1 upwards and a new
  // threshold of 5, going from 2 to 6 would otherwise count as no change.
  floats_.ForgetBands();
  conditionsDirty_ = true;
}

// Removes the default mappings as well, but keeps parameters and waiting triggers. A condition's
// state ends at the next step, while a mapped state from Play or a trigger runs on with its copy
// of the clip.
void AnimationController::ClearMappings() {
  states_.clear();
  triggerStates_.clear();
  conditions_.clear();
  floats_.ForgetBands();
  conditionsDirty_ = true;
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
  // Four conditions lead to "Walk". Passing from one to another does not restart it, because
  // UpdateConditions compares states, not conditions.
  MapBool("isWalk", "Walk");
  MapFloatAbove("Velocity", 0.1f, "Walk");
  MapFloatAbove("velocity", 0.1f, "Walk");
  MapIntegerEquals("animationState", 2, "Walk");
  // Added last, so "Walk" wins while both hold.
  MapBool("Interact", "Interact");
}

// The pointer leads into the map, so it is good only until the mappings change; StartState copies
// the clip at once.
const PoseClip* AnimationController::FindState(std::string_view state) const {
  auto it = states_.find(state);
  return it == states_.end() ? nullptr : &it->second;
}

// --- record ------------------------------------------------------------------------

void AnimationController::Record(Request::Kind kind, uint32_t name, uint32_t arg) {
  // Allocated at the first call, so a controller that is never called carries no ring.
  if (!ring_) ring_ = std::make_unique<Request[]>(kMaxCalls);
  ring_[recordNext_] = Request{.head = (name << Request::kKindBits) | static_cast<uint32_t>(kind), .arg = arg};
  // The slot to write next, which in a full ring is also the oldest entry.
  recordNext_ = recordNext_ + 1 == kMaxCalls ? 0 : recordNext_ + 1;
  if (recordCount_ < kMaxCalls) ++recordCount_;
  ++recordVersion_;
}

std::string AnimationController::Text(const Request& r) {
  using K = Request::Kind;
  // Read as a float for every kind, though only the float kinds print it.
  const float f = std::bit_cast<float>(r.arg);
  switch (r.GetKind()) {
    case K::Play:
      return fmt::format("Play {}", NameTable::Name(r.GetName()));
    case K::PlayAt:
      return fmt::format("Play {} {}", NameTable::Name(r.GetName()), f);
    case K::SetTrigger:
      return fmt::format("SetTrigger {}", NameTable::Name(r.GetName()));
    case K::ResetTrigger:
      return fmt::format("ResetTrigger {}", NameTable::Name(r.GetName()));
    case K::SetFloat:
      return fmt::format("SetFloat {} {}", NameTable::Name(r.GetName()), f);
    case K::SetInteger:
      return fmt::format("SetInteger {} {}", NameTable::Name(r.GetName()), std::bit_cast<int>(r.arg));
    case K::SetBool:
      return fmt::format("SetBool {} {}", NameTable::Name(r.GetName()), r.arg != 0);
    case K::SetSpeed:
      return fmt::format("SetSpeed {}", f);
    case K::SetNormalizedTime:
      return fmt::format("SetNormalizedTime {}", f);
  }
  return {};
}

// The text is rebuilt only if calls were recorded or cleared since the last read.
const std::deque<std::string>& AnimationController::GetCalls() const {
  if (textVersion_ != recordVersion_) {
    callsText_.clear();
    // In a ring of four, five calls leave recordNext_ at 1, so the slots are read 1, 2, 3, 0.
    const uint32_t oldest = recordCount_ < kMaxCalls ? 0 : recordNext_;
    for (uint32_t k = 0; k < recordCount_; ++k) callsText_.push_back(Text(ring_[(oldest + k) % kMaxCalls]));
    textVersion_ = recordVersion_;
  }
  return callsText_;
}

// Compares the whole text, arguments included: "SetBool isWalk true" matches, "SetBool isWalk"
// does not. Calls pushed out of the ring are no longer found.
bool AnimationController::WasCalled(std::string_view call) const {
  const auto& text = GetCalls();
  return std::find(text.begin(), text.end(), call) != text.end();
}

void AnimationController::ClearCalls() {
  recordCount_ = 0;
  // Must return to 0 with the count, since a ring that is not full is read from slot 0.
  recordNext_ = 0;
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
  // Parameters and waiting triggers survive. The conditions are marked here, so one that still
  // holds starts its state again at the first step after enabling.
  EndState();
  if (auto* system = App::Current().FindSystem<AnimationSystem>()) system->Remove(this);
  registered_ = false;
}

// These tests must agree with those in SetParameter, which keeps the same flags up to date.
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

// True for a mapped state from Play or a trigger, including one held at its end or looping, which
// blocks the conditions until another state replaces it. An unmapped state has no pose and does
// not block them.
bool AnimationController::Busy() const { return hasState_ && !fromCondition_ && clip_.kind != PoseKind::None; }

void AnimationController::StartState(uint32_t state, float normalizedTime, bool fromCondition) {
  const std::string& name = NameTable::Name(state);
  const PoseClip* clip = FindState(name);
  clip_ = clip ? *clip : PoseClip::Of(PoseKind::None);
  // Changes only this copy of the clip. The state must last while its condition holds, so even a
  // one-shot clip repeats.
  if (fromCondition) clip_.loop = true;
  state_ = name;
  // Playing an empty name therefore leaves no state, and the next step returns the object to rest.
  hasState_ = !name.empty();
  stateId_ = state;
  time_ = std::max(0.0f, normalizedTime) * clip_.duration;
  fromCondition_ = fromCondition;
  conditionsDirty_ = true;
}

// Leaves the transform alone; the pose is undone by ApplyPose or RestoreRestPose. stateId_ keeps
// its old value, so it means something only together with hasState_ or fromCondition_.
void AnimationController::EndState() {
  state_.clear();
  hasState_ = false;
  clip_ = PoseClip::Of(PoseKind::None);
  time_ = 0.0f;
  fromCondition_ = false;
  conditionsDirty_ = true;
}

void AnimationController::ConsumeTriggers() {
  // What is left is mapped to nothing, and stays until a mapping or a reset comes.
  triggersPending_ = false;
  // Triggers fire in the order they were set, so with "Show" and "Hide" both waiting, "Hide"
  // replaces "Show" within the same step.
  for (size_t i = 0; i < triggers_.size();) {
    const uint32_t trigger = triggers_[i];
    auto it = std::find_if(triggerStates_.begin(), triggerStates_.end(),
                           [trigger](const auto& m) { return m.first == trigger; });
    if (it == triggerStates_.end()) {
      ++i;
      continue;
    }
    // The next trigger moves into this slot, so the index stays.
    triggers_.erase(triggers_.begin() + static_cast<std::ptrdiff_t>(i));
    const uint32_t state = it->second;
    // No re-entry: a second "Hide" while hiding changes nothing.
    if (!(hasState_ && stateId_ == state && !fromCondition_)) StartState(state, 0.0f, false);
  }
}

void AnimationController::UpdateConditions() {
  // Testing again with nothing changed would come to the same: the first condition
  // holding plays, or the condition state ends.
  if (!conditionsDirty_) return;
  if (Busy()) {
    conditionsDirty_ = false;  // the state's end marks them again
    return;
  }
  const Condition* playing = nullptr;
  for (const Condition& c : conditions_)
    if (c.holds) {
      playing = &c;
      break;
    }
  if (playing) {
    // A state already running for a condition keeps its time.
    if (!(fromCondition_ && stateId_ == playing->state)) StartState(playing->state, 0.0f, true);
  } else if (fromCondition_) {
    EndState();
  }
  // Cleared last, because StartState and EndState set it again.
  conditionsDirty_ = false;
}

void AnimationController::Step(float gameDelta) {
  // Before the conditions, so that a state started by a trigger already holds them back in this
  // step.
  if (triggersPending_) ConsumeTriggers();
  UpdateConditions();
  if (hasState_) {
    time_ = std::max(0.0f, time_ + gameDelta * speed_);
    // An unmapped state has no end of its own and stays current until something replaces it.
    const bool oneShot = !clip_.loop && clip_.kind != PoseKind::None;
    if (oneShot && time_ >= clip_.duration) {
      if (clip_.hold) {
        time_ = clip_.duration;
      } else {
        EndState();
        // Lets a waiting condition start in this same step, with no frame at rest in between.
        UpdateConditions();
      }
    }
  }
  ApplyPose();
}

void AnimationController::ApplyPose() {
  if (!hasState_ || clip_.kind == PoseKind::None) {
    RestoreRestPose();
    return;
  }
  WritePose(EvaluatePose(clip_, GetNormalizedTime()));
}

void AnimationController::WritePose(const PoseSample& pose) {
  Transform& t = PosedTransform();
  // A transform that differs from what was last written has been changed by someone else, and that
  // becomes the new rest. With rest scale 1 and pose scale 0.5, 0.5 is written; if the game then
  // sets 2, the rest becomes 2 and the next write is 1.
  const bool restMoved = !posing_ || t.GetLocalScale() != writtenScale_ || t.GetLocalRotation() != writtenRotation_;
  // Stored before the early return, because a fade can change alpha alone.
  alpha_ = pose.alpha;
  // A held or frozen pose over an untouched rest: the transform already shows it.
  if (!restMoved && pose.scale == lastPose_.scale && pose.rotation == lastPose_.rotation) return;
  // Scale and rotation are judged apart: if only the rotation was changed, taking the posed scale
  // as rest would apply the pose twice.
  if (!posing_ || t.GetLocalScale() != writtenScale_) restScale_ = t.GetLocalScale();
  if (!posing_ || t.GetLocalRotation() != writtenRotation_) restRotation_ = t.GetLocalRotation();
  posing_ = true;
  lastPose_ = pose;
  // Built from the rest each time, not from the last pose, so poses do not add up over frames.
  t.SetLocalRotationAndScale(restRotation_ * pose.rotation, restScale_ * pose.scale);
  // Read back: the transform normalises rotations.
  writtenScale_ = t.GetLocalScale();
  writtenRotation_ = t.GetLocalRotation();
}

void AnimationController::RestoreRestPose() {
  alpha_ = 1.0f;
  if (!posing_) return;
  // Makes the next WritePose take the rest afresh from the transform.
  posing_ = false;
  Transform& t = PosedTransform();
  // Whatever someone else set meanwhile stands.
  if (t.GetLocalScale() == writtenScale_) t.SetLocalScale(restScale_);
  if (t.GetLocalRotation() == writtenRotation_) t.SetLocalRotation(restRotation_);
}

}  // namespace engine
