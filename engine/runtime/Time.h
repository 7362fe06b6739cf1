#pragma once
// Game clock. The running App owns it and its frame loop writes it; everything else
// reads it through these static queries.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float GetDeltaTime() { return GetNow().inPhysicsStep ? GetNow().fixedDeltaTime : GetNow().deltaTime; }
  static float GetUnscaledDeltaTime() { return GetNow().unscaledDeltaTime; }
  static float GetFixedDeltaTime() { return GetNow().fixedDeltaTime; }
  static float GetTimeScale() { return GetNow().timeScale; }
  // Seconds of game time since start (during a physics step, the time of that step).
  static float GetTime() { return static_cast<float>(GetNow().inPhysicsStep ? GetNow().fixedTime : GetNow().time); }
  static double GetTimeAsDouble() { return GetNow().inPhysicsStep ? GetNow().fixedTime : GetNow().time; }
  static float GetUnscaledTime() { return static_cast<float>(GetNow().unscaledTime); }
  static double GetUnscaledTimeAsDouble() { return GetNow().unscaledTime; }
  static float GetRealtimeSinceStartup() { return static_cast<float>(GetNow().unscaledTime); }
  static int64_t GetFrameCount() { return GetNow().frameCount; }
  static int GetTargetFrameRate() { return GetNow().targetFrameRate; }
  static float GetMaximumDeltaTime() { return GetNow().maximumDeltaTime; }
  static bool IsInPhysicsStep() { return GetNow().inPhysicsStep; }

  static void SetTimeScale(float scale) { GetNow().timeScale = scale < 0.0f ? 0.0f : scale; }
  static void SetTargetFrameRate(int fps) { GetNow().targetFrameRate = fps; }
  static void SetFixedDeltaTime(float dt) { GetNow().fixedDeltaTime = dt > 0.0f ? dt : 0.02f; }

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
  static State& GetState() { return *current_; }
  // Makes `clock` the one read (null: an idle clock); returns the one it replaces.
  static State* Use(State* clock);

 private:
  static State& GetNow() { return *current_; }
  // One pointer stays static so callers anywhere keep the plain Time:: queries.
  static State* current_;
};

}  // namespace engine
