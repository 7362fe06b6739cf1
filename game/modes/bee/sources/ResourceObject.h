#pragma once
// A flower, plant or rock that bees take pieces from: every bee that reaches it
// takes one hit point and flies home with a piece. It shrinks as it is used up,
// and when empty it disappears, may leave pickups and sends its bees home.
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/core/PrefabManager.h"
#include "game/truck/BaseResource.h"

namespace Thistlebay::UI {
class ResourceObjUI;
}

class ResourceObject : public engine::ComponentOf<ResourceObject, BaseResource> {
 public:
  int _hp = 0;
  int _maxHp = 10;
  float orginalScale = 1.0f;
  engine::Ref<engine::BoxCollider> _boxCollder;
  float orginalColliderSize = 1.0f;
  engine::Ref<Thistlebay::UI::ResourceObjUI> _stateUI;
  engine::Ref<engine::Transform> _origin;  // stays put while the source shrinks
  engine::Vec3 _originStartPos{0.0f};
  bool _isDestroyed = false;
  ResourceDropItem _dropItemType = ResourceDropItem::Seed;
  bool _isDropable = false;
  float _dropChance = 0.0f;
  int _minDropAmount = 1;
  int _maxDropAmount = 1;

  bool IsAlive() const { return _hp > 0; }
  float HpPercentage() const { return _maxHp > 0 ? static_cast<float>(_hp) / static_cast<float>(_maxHp) : 0.0f; }
  ResourceDropItem GetDropType() const { return _dropItemType; }

  void Initialize() override;
  // One piece is taken.
  void ResourceTaken();

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  // A bee flying to a source takes one piece from it.
  void TakeFrom(engine::Collider& other);
  void DropItem();
};
