#pragma once
// One flying reward icon: scatters to a random burst point, then homes in on its
// target (easing, never overshooting) and reports its arrival.
#include <functional>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

class UI_Coin_Fly_Move : public engine::ComponentOf<UI_Coin_Fly_Move> {
 public:
  using ArriveCallback = std::function<void(UI_Coin_Fly_Move&)>;

  engine::Vec3 endPos{0.0f};
  engine::AnimationCurve lerpCurve;
  engine::AnimationCurve lerpCurveScale;
  float burstPower = 0.0f;
  float burstTimer = 0.0f;  // counts down
  float lerpTimer = 0.0f;
  float currentLerpTimer = 0.0f;  // homing progress
  float overlapTime = 0.0f;
  ArriveCallback coinArriveCallback;
  engine::RoutineHandle burstCoroutine;

  int fireCount() const { return fireCount_; }
  void SetFireCount(int v) { fireCount_ = v; }
  float amount() const { return amount_; }
  void SetAmount(float v) { amount_ = v; }
  bool isDecrease() const { return isDecrease_; }
  void SetIsDecrease(bool v) { isDecrease_ = v; }
  bool isScaleDown() const { return isScaleDown_; }
  void SetIsScaleDown(bool v) { isScaleDown_ = v; }

  // Starts this icon's flight (stopping one still running on it).
  void PlayCoinFlyEffect(const engine::Vec3& endPos, const engine::AnimationCurve& lerpCurve,
                         const engine::AnimationCurve& lerpCurveScale, float lerpTimer, float burstPower,
                         float burstTimer, ArriveCallback coinArriveCallback, engine::Vec2 lerpTimerUncertainty,
                         float timerOverLapTime, int fireCount, float amount, bool isDecrease, bool isScaleDown);

  // Distance to the goal at which the icon counts as arrived.
  static constexpr float kArriveDistance = 0.3f;

 private:
  engine::Routine Flight();
  int fireCount_ = 0;
  float amount_ = 0.0f;
  bool isDecrease_ = false;
  bool isScaleDown_ = false;
};
