#pragma once
// Game clock. The frame loop writes it; everything else reads it.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return s_.inPhysicsStep ? s_.fixedDeltaTime : s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static float timeScale() { return s_.timeScale; }
  // Seconds of game time since start (during a physics step, the time of that step).
  static float time() { return static_cast<float>(s_.inPhysicsStep ? s_.fixedTime : s_.time); }
  static double timeAsDouble() { return s_.inPhysicsStep ? s_.fixedTime : s_.time; }
  static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
  static double unscaledTimeAsDouble() { return s_.unscaledTime; }
  static float realtimeSinceStartup() { return static_cast<float>(s_.unscaledTime); }
  static int64_t frameCount() { return s_.frameCount; }
  static int targetFrameRate() { return s_.targetFrameRate; }
  static float maximumDeltaTime() { return s_.maximumDeltaTime; }
  static bool inPhysicsStep() { return s_.inPhysicsStep; }

  static void SetTimeScale(float scale) { s_.timeScale = scale < 0.0f ? 0.0f : scale; }
  static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }
  static void SetFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 0.0f ? dt : 0.02f; }

  // Frame-loop side.
  struct State {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inPhysicsStep = false;
  };
  static State& state() { return s_; }
  static void Reset();

 private:
  static State s_;
};

}  // namespace engine
