#pragma once
// Game clock. The running App owns it and its frame loop writes it; everything else
// reads it through these static queries.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return now().inPhysicsStep ? now().fixedDeltaTime : now().deltaTime; }
  static float unscaledDeltaTime() { return now().unscaledDeltaTime; }
  static float fixedDeltaTime() { return now().fixedDeltaTime; }
  static float timeScale() { return now().timeScale; }
  // Seconds of game time since start (during a physics step, the time of that step).
  static float time() { return static_cast<float>(now().inPhysicsStep ? now().fixedTime : now().time); }
  static double timeAsDouble() { return now().inPhysicsStep ? now().fixedTime : now().time; }
  static float unscaledTime() { return static_cast<float>(now().unscaledTime); }
  static double unscaledTimeAsDouble() { return now().unscaledTime; }
  static float realtimeSinceStartup() { return static_cast<float>(now().unscaledTime); }
  static int64_t frameCount() { return now().frameCount; }
  static int targetFrameRate() { return now().targetFrameRate; }
  static float maximumDeltaTime() { return now().maximumDeltaTime; }
  static bool inPhysicsStep() { return now().inPhysicsStep; }

  static void SetTimeScale(float scale) { now().timeScale = scale < 0.0f ? 0.0f : scale; }
  static void SetTargetFrameRate(int fps) { now().targetFrameRate = fps; }
  static void SetFixedDeltaTime(float dt) { now().fixedDeltaTime = dt > 0.0f ? dt : 0.02f; }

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
  static State& state() { return *current_; }
  // Makes `clock` the one read (null: an idle clock); returns the one it replaces.
  static State* Use(State* clock);

 private:
  static State& now() { return *current_; }
  // One pointer stays static so callers anywhere keep the plain Time:: queries.
  static State* current_;
};

}  // namespace engine
