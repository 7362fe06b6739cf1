#pragma once
// Drives an object's animation: parameters (floats, ints, bools, triggers), named
// states played by request or started by triggers and conditions, playback speed and
// time. States show as procedural poses on the object's Transform (see Pose.h); a state
// with no pose mapped is still tracked by name and time, it just shows nothing.
// Every request is kept in a short record, so tests can read what was asked. The record
// holds plain values in a fixed ring; its text is written only when someone reads it,
// so per-frame setters cost no allocation.
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Pose.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {

// A parameter or state name, interned once: lookups by it compare a number.
struct AnimationName {
  uint32_t id = 0;
  bool operator==(const AnimationName&) const = default;
};

class AnimationController : public ComponentOf<AnimationController> {
 public:
  // The id of a name, the same in every controller; keep it to skip the text lookup.
  static AnimationName Name(std::string_view name);

  // Starts with the default mappings (see AddDefaultMappings).
  AnimationController();
  // A copy takes the settings (mappings, speed) and starts at rest with fresh parameters.
  AnimationController(const AnimationController& other);
  ~AnimationController() override;

  // --- parameters; unknown names read as 0 / false ---
  void SetFloat(std::string_view name, float value) { SetFloat(Name(name), value); }
  float GetFloat(std::string_view name) const { return GetFloat(Name(name)); }
  void SetInteger(std::string_view name, int value) { SetInteger(Name(name), value); }
  int GetInteger(std::string_view name) const { return GetInteger(Name(name)); }
  void SetBool(std::string_view name, bool value) { SetBool(Name(name), value); }
  bool GetBool(std::string_view name) const { return GetBool(Name(name)); }
  // The same by interned name.
  void SetFloat(AnimationName name, float value);
  float GetFloat(AnimationName name) const { return floats_.Get(name.id); }
  void SetInteger(AnimationName name, int value);
  int GetInteger(AnimationName name) const { return ints_.Get(name.id); }
  void SetBool(AnimationName name, bool value);
  bool GetBool(AnimationName name) const { return bools_.Get(name.id); }
  // Stays set until a mapped transition consumes it or ResetTrigger clears it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;

  // --- playback ---
  // Starts a state; asking for the state already playing is ignored.
  void Play(std::string_view state);
  // Starts or restarts a state at a point of it (0 start, 1 end).
  void Play(std::string_view state, float normalizedTime);
  float GetSpeed() const { return speed_; }
  // Multiplies game time; 0 freezes, negative runs back towards the start.
  void SetSpeed(float speed);
  // Empty at rest.
  const std::string& GetCurrentState() const { return state_; }
  bool IsPlaying(std::string_view state) const { return !state_.empty() && state_ == state; }
  // 0 at the current state's start, 1 at its end; loops count on past 1.
  float GetNormalizedTime() const;
  void SetNormalizedTime(float normalizedTime);
  // Visual opacity from the pose (1 unless fading), for renderers.
  float GetAlpha() const { return alpha_; }

  // --- what states look like and what starts them ---
  // Poses show on this Transform instead of the object's own, e.g. a model under an
  // object that is moved and collides as a whole (null: the own Transform again).
  void SetPoseTarget(Transform* target);
  void MapState(std::string state, PoseClip clip);
  void MapTrigger(std::string trigger, std::string state);
  // While the condition holds and no posed one-shot is playing, `state` loops.
  void MapBool(std::string param, std::string state);
  void MapFloatAbove(std::string param, float threshold, std::string state);
  void MapIntegerEquals(std::string param, int value, std::string state);
  void ClearMappings();
  // pop/Show/ResourceAppear pop up, shake/hit/Interact shake, shrink/Die/Hide/Bubble_out
  // shrink away, fade fades, Walk bobs; triggers Show and Hide play those states; bool
  // isWalk, float Velocity or velocity above 0.1 and integer animationState 2 walk,
  // bool Interact shakes on repeat.
  void AddDefaultMappings();
  const PoseClip* FindState(std::string_view state) const;

  // --- record of requests: "Play Die", "SetTrigger Hide", "SetBool isWalk true" ---
  static constexpr size_t kMaxCalls = 512;  // oldest entries go first
  // Oldest first. The text is rebuilt at the first read after a new request, which
  // ends iterators taken from an earlier read.
  const std::deque<std::string>& GetCalls() const;
  bool WasCalled(std::string_view call) const;
  void ClearCalls();

  // Advances `gameDelta` seconds of game time times the speed, runs transitions and
  // poses the object. The animation system calls it once per frame.
  void Step(float gameDelta);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Kept with whether it holds, updated as its parameter is set, so a frame with no
  // change tests nothing.
  struct Condition {
    enum class Kind : uint8_t { Bool, FloatAbove, IntegerEquals } kind;
    bool holds = false;
    uint32_t param = 0;  // interned name
    float threshold = 0.0f;
    int value = 0;
    uint32_t state = 0;  // interned name
  };

  // One request as values: its kind and interned name in one word, its argument in
  // another, so a full ring is small.
  struct Request {
    enum class Kind : uint8_t {
      Play,
      PlayAt,
      SetTrigger,
      ResetTrigger,
      SetFloat,
      SetInteger,
      SetBool,
      SetSpeed,
      SetNormalizedTime
    };
    static constexpr uint32_t kKindBits = 4;
    uint32_t head = 0;  // kind, then an id of NameTable (unused by SetSpeed and SetNormalizedTime)
    uint32_t arg = 0;   // the float's bits, the integer, or the bool as 0 / 1

    Kind GetKind() const { return static_cast<Kind>(head & ((1u << kKindBits) - 1)); }
    uint32_t GetName() const { return head >> kKindBits; }
  };
  void Record(Request::Kind kind, uint32_t name, uint32_t arg);
  static std::string Text(const Request& request);
  void AddCondition(Condition c);
  bool Holds(const Condition& c) const;
  // A posed one-shot is running or holding its end: conditions wait for it.
  bool Busy() const;
  void StartState(uint32_t state, float normalizedTime, bool fromCondition);
  void EndState();
  void ConsumeTriggers();
  void UpdateConditions();
  void ApplyPose();
  Transform& PosedTransform();
  void WritePose(const PoseSample& pose);
  void RestoreRestPose();

  // Values of one type by interned name; an unknown name reads as the type's zero. A
  // controller has a handful, so a short list beats any map, and the first two live in
  // the controller itself.
  template <class T>
  class Parameters {
   public:
    struct Entry {
      uint32_t id = 0;
      T value{};
      // A float's conditions keep their state while low < value <= high (the nearest
      // thresholds around it); empty until its conditions are tested.
      float low = std::numeric_limits<float>::infinity();
      float high = -std::numeric_limits<float>::infinity();
    };
    // The entry of a name; a new one starts at zero.
    Entry& Find(uint32_t name) {
      const uint32_t inFirst = count_ < kInline ? count_ : kInline;
      for (uint32_t k = 0; k < inFirst; ++k)
        if (first_[k].id == name) return first_[k];
      for (Entry& e : more_)
        if (e.id == name) return e;
      Entry& e = count_ < kInline ? first_[count_] : more_.emplace_back();
      e = Entry{.id = name};
      ++count_;
      return e;
    }
    T Get(uint32_t name) const {
      const uint32_t inFirst = count_ < kInline ? count_ : kInline;
      for (uint32_t k = 0; k < inFirst; ++k)
        if (first_[k].id == name) return first_[k].value;
      for (const Entry& e : more_)
        if (e.id == name) return e.value;
      return T{};
    }
    // Conditions changed: every float's conditions are tested again at its next set.
    void ForgetBands() {
      const uint32_t inFirst = count_ < kInline ? count_ : kInline;
      for (uint32_t k = 0; k < inFirst; ++k) first_[k].low = std::numeric_limits<float>::infinity();
      for (Entry& e : more_) e.low = std::numeric_limits<float>::infinity();
    }

   private:
    static constexpr uint32_t kInline = 2;
    uint32_t count_ = 0;
    std::array<Entry, kInline> first_{};
    std::vector<Entry> more_;
  };
  // Records the call, stores the value and updates the conditions on it.
  template <class T>
  void SetParameter(Parameters<T>& into, Condition::Kind kind, Request::Kind request, AnimationName name, T value,
                    uint32_t arg);

  // What a frame touches comes first, kept together. Work for the step: conditions
  // to test again (a parameter or the state changed), triggers a mapping may consume.
  bool conditionsDirty_ = true;
  bool triggersPending_ = false;
  bool fromCondition_ = false;
  bool hasState_ = false;  // state_ is not empty
  // Pose bookkeeping: the rest pose, and what was last written, so that a scale or
  // rotation set by someone else while posing becomes the new rest.
  Ref<Transform> poseTarget_;
  bool posing_ = false;
  float speed_ = 1.0f;
  float time_ = 0.0f;  // seconds into the state
  float alpha_ = 1.0f;
  uint32_t stateId_ = 0;  // interned state_, read only while there is a state
  PoseClip clip_;
  // The record: a ring of kMaxCalls, made at the first request.
  uint32_t recordCount_ = 0;
  uint32_t recordNext_ = 0;  // where the next request goes
  uint64_t recordVersion_ = 0;
  std::unique_ptr<Request[]> ring_;
  PoseSample lastPose_;  // the pose last written: an unchanged one writes nothing
  Vec3 restScale_{1.0f}, writtenScale_{1.0f};
  Quat restRotation_{1, 0, 0, 0}, writtenRotation_{1, 0, 0, 0};
  Parameters<float> floats_;

  // Parameters; triggers in the order they were set.
  Parameters<int> ints_;
  Parameters<bool> bools_;
  std::vector<uint32_t> triggers_;  // interned names
  std::vector<Condition> conditions_;

  // Playback.
  std::string state_;

  // Settings.
  std::map<std::string, PoseClip, std::less<>> states_;
  std::vector<std::pair<uint32_t, uint32_t>> triggerStates_;  // trigger, state; interned

  bool registered_ = false;
  mutable std::deque<std::string> callsText_;
  mutable uint64_t textVersion_ = 0;
};

}  // namespace engine
