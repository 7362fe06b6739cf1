#pragma once
// The earlier queen controller's resource: food that bees take pieces from, or a
// house that collects delivered pieces and turns every full load into a coin.
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/modes/bee/sources/ResourceObjType.h"

class ResourceObj : public engine::ComponentOf<ResourceObj> {
 public:
  ResourceObjType resourceObjType = ResourceObjType::Food;
  engine::Ref<engine::SceneObject> _meshCutter;  // kept on the component
  engine::Ref<engine::Transform> _origin;
  engine::Ref<engine::SceneObject> _selectRing;
  int hp = 0;
  int maxHp = 10;
  float decayInterval = 1.0f;
  float decayTime = 0.0f;
  float orginalScale = 1.0f;
  engine::Ref<engine::BoxCollider> _boxCollder;
  float orginalColliderSize = 1.0f;
  int resourceLoadCount = 0;
  int capacity = 10;
  engine::Vec3 _originStartPos{0.0f};
  engine::Ref<engine::TextLabel> _resourceCountTMP;
  bool isDestroyed = false;
  engine::Ref<engine::Transform> _coinSpawnPoint;
  float impluseRate = 100.0f;

  float hpPercentage() const { return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f; }

  void ResourceTaken();
  // A house receives one piece; a full load becomes a coin.
  void DeliverResource();
  void DropItem();
  void SetSelect(bool value);

 protected:
  void OnFirstActive() override;

 private:
  void ShowLoad();

  engine::Ref<engine::SceneObject> _label;  // a food object's floating label: it goes with the object
};
