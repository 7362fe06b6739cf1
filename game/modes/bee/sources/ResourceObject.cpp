#include "game/modes/bee/sources/ResourceObject.h"

#include <algorithm>

#include "engine/navigation/NavObstacle.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/core/Tags.h"
#include "game/modes/bee/colony/BaseWorker.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/hud/ResourceObjUI.h"
#include "game/ui/UIManager.h"

void ResourceObject::Initialize() {
  engine::Transform& origin = _origin ? *_origin : GetTransform();
  _originStartPos = origin.GetPosition();
  _hp = _maxHp;
  if (UIManager* ui = UIManager::Instance())
    if (UI_follow_worldObject* label = ui->CreateResourceGroupUI(GetSceneObject()))
      _stateUI = label->GetComponent<Thistlebay::UI::ResourceObjUI>();
  if (_stateUI) _stateUI->SetResAmount(_hp, _maxHp);
  orginalScale = GetTransform().GetLocalScale().x;
  _boxCollder = GetComponent<engine::BoxCollider>();
  if (_boxCollder) orginalColliderSize = _boxCollder->GetSize().x;
  if (auto* obstacle = GetComponent<engine::NavObstacle>(); obstacle && _boxCollder) {
    obstacle->SetCenter(_boxCollder->GetCentre());
    obstacle->SetSize(_boxCollder->GetSize());
  }
  baseUI = _stateUI.Get();
}

void ResourceObject::ResourceTaken() {
  _hp -= 1;
  if (_stateUI) _stateUI->SetResAmount(_hp, _maxHp);
  const float share = HpPercentage();
  if (share >= 0.1f) {
    // The origin point stays where it was: move the source back under it.
    engine::Transform& origin = _origin ? *_origin : GetTransform();
    GetTransform().Translate(_originStartPos - origin.GetPosition());
    GetTransform().SetLocalScale(engine::Vec3(orginalScale * share));
    // The model shrinks while the collider grows, so that bees still reach it.
    const float c = std::clamp(share + 0.2f, 0.0f, 1.0f);
    if (_boxCollder) {
      const float s = orginalColliderSize * (2.0f - c);
      _boxCollder->SetSize(engine::Vec3(s, _boxCollder->GetSize().y, s));
    }
  }
  if (_hp <= 0 && !_isDestroyed) {
    _isDestroyed = true;
    const engine::Vec3 at = GetTransform().GetPosition();
    if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(at, 0.35f);
    if (targetWorker) targetWorker->RemoveResource(this, &GetSceneObject());
    engine::Destroy(GetSceneObject());
    DropItem();
    OnObjectDestroy();
  }
}

void ResourceObject::DropItem() {
  if (!_isDropable) return;
  if (engine::Random::Value() >= _dropChance) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  engine::SceneObject* prefab = prefabs ? prefabs->GetDropItemPrefab(_dropItemType) : nullptr;
  if (!prefab) return;
  // Inclusive of the maximum; a reversed range drops the minimum.
  const int count = engine::Random::Range(_minDropAmount, std::max(_minDropAmount, _maxDropAmount) + 1);
  const engine::Vec3 at = GetTransform().GetPosition();
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& drop = engine::Clone(*prefab, at, engine::Quat(1, 0, 0, 0));
    drop.SetActive(true);
  }
}

void ResourceObject::TakeFrom(engine::Collider& other) {
  if (_isDestroyed || !other.GetSceneObject().CompareTag(tags::WorkerBee)) return;
  FollowTarget* bee = other.GetComponent<FollowTarget>();
  if (!bee || !bee->CanTakePiece()) return;
  ResourceTaken();
  bee->ReturnWithResource();
}

void ResourceObject::OnTriggerEnter(engine::Collider& other) { TakeFrom(other); }

// A bee sent out again while still inside the volume (its queen hovers close by)
// sees no new enter: it takes its piece here, once its trip has lasted long enough.
void ResourceObject::OnTriggerStay(engine::Collider& other) { TakeFrom(other); }
