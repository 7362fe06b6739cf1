#pragma once
// Drives an object's animation: parameters (floats, ints, bools, triggers), named
// states played by request or started by triggers and conditions, playback speed and
// time. States show as procedural poses on the object's Transform (see Pose.h); a state
// with no pose mapped is still tracked by name and time, it just shows nothing.
// Every request is kept in a short record, so tests can read what was asked. The record
// holds plain values in a fixed ring; its text is written only when someone reads it,
// so per-frame setters cost no allocation.
#include <cstdint>
#include <deque>
#include <map>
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
  struct Condition {
    enum class Kind { Bool, FloatAbove, IntegerEquals } kind;
    uint32_t param = 0;  // interned name
    float threshold = 0.0f;
    int value = 0;
    std::string state;
  };

  // One request as values: its kind, an interned name and its argument.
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
    } kind;
    uint32_t name = 0;  // an id of NameTable; unused by SetSpeed and SetNormalizedTime
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  void Record(const Request& request);
  static std::string Text(const Request& request);
  bool Holds(const Condition& c) const;
  // A posed one-shot is running or holding its end: conditions wait for it.
  bool Busy() const;
  void StartState(std::string_view state, float normalizedTime, bool fromCondition);
  void EndState();
  void ConsumeTriggers();
  void UpdateConditions();
  void ApplyPose();
  Transform& PosedTransform();
  void WritePose(const PoseSample& pose);
  void RestoreRestPose();

  // Settings.
  std::map<std::string, PoseClip, std::less<>> states_;
  std::map<std::string, std::string, std::less<>> triggerStates_;
  std::vector<Condition> conditions_;
  float speed_ = 1.0f;

  // Values of one type by interned name; an unknown name reads as the type's zero. A
  // controller has a handful, so a short list beats any map.
  template <class T>
  class Parameters {
   public:
    void Set(uint32_t name, T value) {
      for (auto& [id, v] : values_)
        if (id == name) {
          v = value;
          return;
        }
      values_.emplace_back(name, value);
    }
    T Get(uint32_t name) const {
      for (const auto& [id, v] : values_)
        if (id == name) return v;
      return T{};
    }

   private:
    std::vector<std::pair<uint32_t, T>> values_;
  };
  // Records the call, then stores the value.
  template <class T>
  void SetParameter(Parameters<T>& into, Request request, AnimationName name, T value);

  // Parameters; triggers in the order they were set.
  Parameters<float> floats_;
  Parameters<int> ints_;
  Parameters<bool> bools_;
  std::vector<uint32_t> triggers_;  // interned names

  // Playback.
  std::string state_;
  PoseClip clip_;
  float time_ = 0.0f;  // seconds into the state
  bool fromCondition_ = false;

  // Pose bookkeeping: the rest pose, and what was last written, so that a scale or
  // rotation set by someone else while posing becomes the new rest.
  Ref<Transform> poseTarget_;
  bool posing_ = false;
  PoseSample lastPose_;  // the pose last written: an unchanged one writes nothing
  Vec3 restScale_{1.0f}, writtenScale_{1.0f};
  Quat restRotation_{1, 0, 0, 0}, writtenRotation_{1, 0, 0, 0};
  float alpha_ = 1.0f;

  bool registered_ = false;
  // The record: a ring of at most kMaxCalls, reserved whole at the first request.
  std::vector<Request> requests_;
  size_t oldest_ = 0;
  uint64_t recordVersion_ = 0;
  mutable std::deque<std::string> callsText_;
  mutable uint64_t textVersion_ = 0;
};

}  // namespace engine
