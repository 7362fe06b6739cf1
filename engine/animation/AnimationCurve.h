#pragma once
// A value over time given by keyframes, with cubic Hermite segments between them.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Smooth start and stop: flat tangents at both keys.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);

  // Value at `time`; before the first key the first value, after the last the last;
  // 0 without keys. An infinite tangent makes that segment hold its start value.
  float Evaluate(float time) const;

  // Inserts in time order and returns the key's index; a key at the same time is replaced.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  void RemoveKey(int index);
  void Clear() { keys_.clear(); }

  const std::vector<Keyframe>& GetKeys() const { return keys_; }
  int GetLength() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[index]; }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
