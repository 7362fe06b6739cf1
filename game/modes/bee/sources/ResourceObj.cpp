/*
 * Keeps the stock of a food source or the load of a house. A food object loses one hit point per
 * ResourceTaken, shrinks with what is left and at zero removes itself, its label and its entry in
 * the queen's target list. A house counts pieces in DeliverResource and clones a coin at a full
 * load. SpiderController calls one or the other when a bee arrives, picking by resourceObjType.
 */
#include "game/modes/bee/sources/ResourceObj.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/core/TemplatePaths.h"
#include "game/modes/bee/hud/ResourceObjUI.h"
#include "game/modes/bee/sources/SpiderController.h"
#include "game/ui/UIManager.h"

void ResourceObj::OnFirstActive() {
  _originStartPos = _origin ? _origin->GetPosition() : GetTransform().GetPosition();
  hp = maxHp;
  decayTime = decayInterval;
  orginalScale = GetTransform().GetLocalScale().x;
  _boxCollder = GetComponent<engine::BoxCollider>();
  if (_boxCollder) orginalColliderSize = _boxCollder->GetSize().x;
  if (resourceObjType == ResourceObjType::Food) {
    if (UIManager* ui = UIManager::Instance())
      if (UI_follow_worldObject* label = ui->CreateResourceGroupUI(GetSceneObject())) _label = &label->GetSceneObject();
  } else {
    ShowLoad();
  }
}

void ResourceObj::ShowLoad() {
  if (_resourceCountTMP) _resourceCountTMP->SetText(fmt::format("{}/{}", resourceLoadCount, capacity));
}

void ResourceObj::ResourceTaken() {
  // Further calls after the last piece do nothing, so the effect and the removal below run once.
  if (isDestroyed) return;
  hp -= 1;
  if (_resourceCountTMP) _resourceCountTMP->SetText(std::to_string(hp));
  const float share = hpPercentage();
  // With 5 of 10 points left, share is 0.5: the model is scaled to half, c is 0.7 and the collider
  // size is set to 1.3 times the original. Below a tenth the last size stays, so a share of 0 is
  // not applied as a scale.
  if (share >= 0.1f) {
    const engine::Vec3 origin = _origin ? _origin->GetPosition() : GetTransform().GetPosition();
    GetTransform().Translate(_originStartPos - origin);
    GetTransform().SetLocalScale(engine::Vec3(orginalScale * share));
    const float c = std::clamp(share + 0.2f, 0.0f, 1.0f);
    if (_boxCollder) _boxCollder->SetSize(engine::Vec3(orginalColliderSize * (2.0f - c)));
  }
  if (hp <= 0) {
    isDestroyed = true;
    if (_resourceCountTMP)
      if (engine::Transform* holder = _resourceCountTMP->GetTransform().GetParent())
        holder->GetSceneObject().SetActive(false);
    if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(GetTransform().GetPosition(), 0.35f);
    if (SpiderController* queen = SpiderController::Instance()) queen->RemoveResource(this);
    if (_label) engine::Destroy(*_label);
    engine::Destroy(GetSceneObject());
  }
}

void ResourceObj::DeliverResource() {
  resourceLoadCount += 1;
  ShowLoad();
  if (resourceLoadCount < capacity) return;
  if (engine::SceneObject* coin = engine::AssetStore::LoadTemplate(template_paths::Coin)) {
    const engine::Vec3 at = _coinSpawnPoint ? _coinSpawnPoint->GetPosition() : GetTransform().GetPosition();
    engine::Clone(*coin, at, coin->GetTransform().GetRotation()).SetActive(true);
  }
  // Runs even if no coin template was loaded, so the count starts again from 0 after a full load.
  resourceLoadCount = 0;
  ShowLoad();
}

void ResourceObj::DropItem() {
  engine::SceneObject* seed = engine::AssetStore::LoadTemplate(template_paths::Seed);
  if (!seed) return;
  // The upper bound is excluded, so one to three seeds drop.
  const int count = engine::Random::Range(1, 4);
  for (int i = 0; i < count; ++i)
    engine::Clone(*seed, GetTransform().GetPosition(), seed->GetTransform().GetRotation()).SetActive(true);
}

void ResourceObj::SetSelect(bool value) {
  if (_selectRing) _selectRing->SetActive(value);
}
