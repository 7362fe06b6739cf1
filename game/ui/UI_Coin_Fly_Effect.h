#pragma once
// The HUD's reward burst: a handful of icons fly from the screen point of an event
// to a HUD target (the coin counter). Icons are pooled under this emitter; two
// callback lists report the first arrival of each burst and the last icon landing.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

class UI_Coin_Fly_Move;

class UI_Coin_Fly_Effect : public engine::ComponentOf<UI_Coin_Fly_Effect> {
 public:
  using OnInit = engine::Signal<UI_Coin_Fly_Effect&>;
  // (amount, isDouble, newEndPos or null, isDecrease)
  using OnUICoinFlyEffectArrived = engine::Signal<float, bool, engine::Transform*, bool>;

  // The emitter, set when created (null when none).
  static UI_Coin_Fly_Effect* Instance() { return s_instance.Get(); }
  // Offered for registration; nothing invokes it.
  static inline OnInit onInit;

  float amount = 0.0f;
  bool isDouble = false;
  engine::Ref<engine::Transform> newEndPos;     // one-off target of the last request
  engine::Ref<engine::UiRect> endPos;           // set in the scene: the default target
  engine::Ref<engine::UiRect> endPosNewTarget;  // when set, replaces every other target
  engine::Signal<> onPlay;                      // after each burst is launched
  engine::Vec2 imageSize{100.0f, 100.0f};
  int particleCount = 5;
  int particleCountDoubleReward = 15;
  engine::AnimationCurve lerpCurve;       // homing; without keys, a straight 0..1 line
  engine::AnimationCurve lerpCurveScale;  // shrinking; without keys, a straight 0..1 line
  float lerpCurveTimer = 2.0f;
  engine::Vec2 lerpTimerUncertainty{0.0f, 2.0f};
  float timerOverLapTime = 1.0f;
  float burstPower = 340.0f;
  float burstTimer = 1.0f;
  std::vector<engine::Ref<engine::SceneObject>> objectPool;  // icons at rest
  std::vector<engine::Ref<engine::SceneObject>> objectList;  // icons in flight
  std::vector<int> fireCounts;                               // bursts not yet first-arrived
  OnUICoinFlyEffectArrived onFirstUICoinFlyEffectArrived;
  OnUICoinFlyEffectArrived onLastUICoinFlyEffectArrived;
  bool isCollectable = false;  // while true, OnFlySpecificIcon launches nothing

  // The public entry: a reward of `amount` shown as a burst from screen point `pos`.
  void OnFlySpecificIcon(const engine::Sprite& icon, const engine::Vec3& pos, float amount, bool isDouble,
                         int fixedParticleCount, engine::Transform* newEndPos, bool isDecrease, bool isScaleDown);
  // Launches `count` icons from startPos to endPos.
  void PlayCoinFlyEffect(const engine::Vec3& startPos, const engine::Vec3& endPos, int count, bool isDecrease,
                         bool isScaleDown, const engine::Sprite& icon, float sizeMultiplier);
  // The default target's screen position.
  engine::Vec3 m_EndPos() const;

 protected:
  void OnCreate() override;

 private:
  void OnFireParticle(const engine::Sprite& icon, const engine::Vec3& pos, float amount, bool isDouble,
                      int fixedParticleCount, engine::Transform* newEndPos, bool isDecrease, bool isScaleDown,
                      float sizeMultiplier);
  void OnCoinArrived(UI_Coin_Fly_Move& icon);
  engine::SceneObject& TakeIcon(const engine::Vec3& startPos);
  engine::UiRect* EndPosNewTarget() const { return endPosNewTarget.Get(); }

  int nextBurstId_ = 0;
  static inline engine::Ref<UI_Coin_Fly_Effect> s_instance;
};
