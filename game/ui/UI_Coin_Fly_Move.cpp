/*
 * Flies one icon as a coroutine that moves it a little every frame. PlayCoinFlyEffect stores the
 * settings before starting Flight, which reads them from the members. The start is wherever the
 * transform stands, so the caller has to position the icon beforehand. The flight ends by
 * deactivating the icon and calling the arrival callback.
 */
#include "game/ui/UI_Coin_Fly_Move.h"

#include <algorithm>

#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace {
// A curve left without keys reads as the straight line 0..1, so an icon still lands.
float Sample(const engine::AnimationCurve& curve, float t) { return curve.GetLength() == 0 ? t : curve.Evaluate(t); }
}  // namespace

void UI_Coin_Fly_Move::PlayCoinFlyEffect(const engine::Vec3& aEndPos, const engine::AnimationCurve& aLerpCurve,
                                         const engine::AnimationCurve& aLerpCurveScale, float aLerpTimer,
                                         float aBurstPower, float aBurstTimer, ArriveCallback aCoinArriveCallback,
                                         engine::Vec2 lerpTimerUncertainty, float timerOverLapTime, int aFireCount,
                                         float aAmount, bool aIsDecrease, bool aIsScaleDown) {
  endPos = aEndPos;
  lerpCurve = aLerpCurve;
  lerpCurveScale = aLerpCurveScale;
  lerpTimer = aLerpTimer;
  burstPower = aBurstPower;
  // The random extra staggers the icons. With a burst time of 1, an extra of 1.5 and an overlap of
  // 1, homing starts after 1.5 seconds and the scatter ends at 2.5.
  burstTimer = aBurstTimer + engine::Random::Range(lerpTimerUncertainty.x, lerpTimerUncertainty.y);
  coinArriveCallback = std::move(aCoinArriveCallback);
  fireCount_ = aFireCount;
  amount_ = aAmount;
  isDecrease_ = aIsDecrease;
  isScaleDown_ = aIsScaleDown;
  currentLerpTimer = 0.0f;
  overlapTime = timerOverLapTime;
  GetSceneObject().SetActive(true);
  StopRoutine(burstCoroutine);
  burstCoroutine = StartRoutine(Flight());
}

engine::Routine UI_Coin_Fly_Move::Flight() {
  engine::Transform& t = GetTransform();
  const engine::Vec3 start = t.GetPosition();
  const engine::Vec3 goal(endPos.x, endPos.y, start.z);
  // The scatter is even along x but reaches twice as far towards negative y: a power of 340 gives
  // y offsets from -340 to 170.
  const engine::Vec3 burstPoint = start + engine::Vec3(engine::Random::Range(-burstPower, burstPower),
                                                       engine::Random::Range(-burstPower, 0.5f * burstPower), 0.0f);
  const float burstSpeed = static_cast<float>(engine::Random::Range(1, 4));
  engine::Vec3 current = start;
  engine::Vec3 scale(1.0f);
  t.SetLocalScale(scale);

  while (true) {
    if (glm::distance(t.GetPosition(), goal) <= kArriveDistance) {
      // Deactivated before the callback runs, since the callback may hand the icon back to a pool.
      GetSceneObject().SetActive(false);
      if (coinArriveCallback) coinArriveCallback(*this);
      co_return;
    }
    const float dt = engine::Time::GetDeltaTime();
    if (burstTimer > 0.0f) {
      burstTimer = std::max(0.0f, burstTimer - dt);
      current += (burstPoint - current) * std::clamp(burstSpeed * dt, 0.0f, 1.0f);
    }
    if (burstTimer - overlapTime <= 0.0f) {
      // Without a homing time the icon goes straight home.
      const float progress = lerpTimer > 0.0f ? (currentLerpTimer += dt / lerpTimer) / lerpTimer : 1.0f;
      const float c = lerpTimer > 0.0f ? std::clamp(Sample(lerpCurve, progress), 0.0f, 1.0f) : 1.0f;
      // c is a share of the distance still left, not of the whole way, so the icon cannot pass the
      // goal; at 1 it lands exactly on it and the next pass reports the arrival.
      current += (goal - current) * c;
      if (isScaleDown_)
        scale += (engine::Vec3(0.0f) - scale) * std::clamp(Sample(lerpCurveScale, progress), 0.0f, 1.0f);
    }
    t.SetPosition(current);
    t.SetLocalScale(scale);
    co_await engine::NextFrame{};
  }
}
