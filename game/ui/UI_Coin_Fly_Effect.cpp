/*
 * Launches bursts of reward icons and books their landings. A request settles its target and icon
 * count, takes that many icons from the pool or builds new ones, and starts a UI_Coin_Fly_Move on
 * each, which calls back into OnCoinArrived. An icon moves from objectPool to objectList for its
 * flight and back once its arrival has been reported. fireCounts holds the ids of bursts whose
 * first icon is still to land, while objectList is shared by all bursts.
 */
#include "game/ui/UI_Coin_Fly_Effect.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/ui/UI_Coin_Fly_Move.h"

void UI_Coin_Fly_Effect::OnCreate() { s_instance = this; }

engine::Vec3 UI_Coin_Fly_Effect::m_EndPos() const {
  return endPos ? endPos->GetTransform().GetPosition() : engine::Vec3(0.0f);
}

void UI_Coin_Fly_Effect::OnFlySpecificIcon(const engine::Sprite& icon, const engine::Vec3& pos, float aAmount,
                                           bool aIsDouble, int fixedParticleCount, engine::Transform* aNewEndPos,
                                           bool isDecrease, bool isScaleDown) {
  if (isCollectable) return;
  OnFireParticle(icon, pos, aAmount, aIsDouble, fixedParticleCount, aNewEndPos, isDecrease, isScaleDown, 1.0f);
}

void UI_Coin_Fly_Effect::OnFireParticle(const engine::Sprite& icon, const engine::Vec3& pos, float aAmount,
                                        bool aIsDouble, int fixedParticleCount, engine::Transform* aNewEndPos,
                                        bool isDecrease, bool isScaleDown, float sizeMultiplier) {
  // The target is picked by rising priority: the default endPos, then aNewEndPos, then
  // endPosNewTarget. newEndPos remembers a one-off target even when endPosNewTarget overrides it,
  // and the last-arrival report hands it to the listeners.
  engine::Vec3 target = m_EndPos();
  if (aNewEndPos) {
    newEndPos = aNewEndPos;
    target = aNewEndPos->GetPosition();
  }
  amount = aAmount;
  isDouble = aIsDouble;
  if (engine::UiRect* other = EndPosNewTarget()) target = other->GetTransform().GetPosition();

  int count = fixedParticleCount;
  // A positive fixedParticleCount is used as it is. Otherwise a small reward caps the burst: with
  // a particleCount of 5, an amount of 3.7 gives 3 icons and 20 gives 5.
  if (count <= 0) {
    count = isDouble ? particleCountDoubleReward : particleCount;
    if (amount < static_cast<float>(count)) count = static_cast<int>(amount);
  }
  PlayCoinFlyEffect(pos, target, count, isDecrease, isScaleDown, icon, sizeMultiplier);
}

engine::SceneObject& UI_Coin_Fly_Effect::TakeIcon(const engine::Vec3& startPos) {
  // Pooled icons first; a pool entry whose object went away is dropped.
  while (!objectPool.empty()) {
    engine::Ref<engine::SceneObject> pooled = objectPool.front();
    objectPool.erase(objectPool.begin());
    if (!pooled) continue;
    pooled->GetTransform().SetPosition(startPos);
    objectList.push_back(pooled);
    return *pooled;
  }
  engine::SceneObject& icon = engine::SceneObject::Create("FlyIcon", &GetSceneObject().GetScene());
  icon.GetTransform().SetPosition(startPos);
  icon.GetTransform().SetParent(&GetTransform(), true);
  engine::UiRect::Of(icon);
  icon.AddComponent<UI_Coin_Fly_Move>();
  objectList.emplace_back(icon);
  return icon;
}

void UI_Coin_Fly_Effect::PlayCoinFlyEffect(const engine::Vec3& startPos, const engine::Vec3& aEndPos, int count,
                                           bool isDecrease, bool isScaleDown, const engine::Sprite& icon,
                                           float sizeMultiplier) {
  // Ids count up for the emitter's life: an id taken from the list's length could
  // repeat one still in flight and give its first-arrival report to the wrong burst.
  const int burst = nextBurstId_++;
  fireCounts.push_back(burst);
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& obj = TakeIcon(startPos);
    engine::Image* image = obj.GetComponent<engine::Image>();
    if (!image) image = &obj.AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetSprite(icon.name);
    image->GetRect().SetSizeDelta(imageSize * sizeMultiplier);
    UI_Coin_Fly_Move* move = obj.GetComponent<UI_Coin_Fly_Move>();
    if (!move) move = &obj.AddComponent<UI_Coin_Fly_Move>();
    // A decrease skips the scatter, but the random extra from lerpTimerUncertainty still applies,
    // so its icons can leave the start at different moments.
    move->PlayCoinFlyEffect(
        aEndPos, lerpCurve, lerpCurveScale, lerpCurveTimer, isDecrease ? 0.0f : burstPower,
        isDecrease ? 0.0f : burstTimer,
        [self = engine::Ref<UI_Coin_Fly_Effect>(this)](UI_Coin_Fly_Move& m) {
          if (self) self->OnCoinArrived(m);
        },
        lerpTimerUncertainty, timerOverLapTime, burst, amount, isDecrease, isScaleDown);
  }
  onPlay.Invoke();
}

void UI_Coin_Fly_Effect::OnCoinArrived(UI_Coin_Fly_Move& icon) {
  // Only the first icon to land finds its burst's id; erasing it keeps the rest from reporting
  // again. A decrease uses up its id without a first-arrival report.
  auto burst = std::find(fireCounts.begin(), fireCounts.end(), icon.fireCount());
  if (burst != fireCounts.end()) {
    fireCounts.erase(burst);
    if (!icon.isDecrease()) onFirstUICoinFlyEffectArrived.Invoke(icon.amount(), isDouble, nullptr, false);
  }
  engine::SceneObject* obj = &icon.GetSceneObject();
  auto inFlight = std::find_if(objectList.begin(), objectList.end(),
                               [obj](const engine::Ref<engine::SceneObject>& r) { return r.Get() == obj; });
  if (inFlight == objectList.end()) return;
  objectList.erase(inFlight);
  // Empty means that no icon of any burst is flying, so overlapping bursts share one last-arrival
  // report.
  if (objectList.empty()) {
    if (newEndPos) {
      engine::Transform* target = newEndPos.Get();
      // Cleared before the listeners run, so a one-off target set by a listener's own new burst is
      // not wiped.
      newEndPos = nullptr;
      onLastUICoinFlyEffectArrived.Invoke(icon.amount(), isDouble, target, icon.isDecrease());
    } else {
      onLastUICoinFlyEffectArrived.Invoke(icon.amount(), isDouble, nullptr, false);
    }
  }
  // Pooled only after the reports: a burst launched by a listener must not take this icon while
  // its arrival callback is still running.
  objectPool.emplace_back(*obj);
}
