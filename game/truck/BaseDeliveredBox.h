#pragma once
// A place that takes goods in: a trigger sphere, a storage counter and the delivery
// operations used by the truck game and the colony modes.
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "game/truck/BaseResource.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine
namespace Thistlebay::UI {
class StorageUI;
}
class Currency;
class FollowTarget;
class AntWorker;

class BaseDeliveredBox : public engine::ComponentOf<BaseDeliveredBox, BaseResource> {
 public:
  engine::Ref<engine::SphereCollider> _collider;  // found on the box's own object
  bool _isInHoleRange = false;
  Currency* _acceptedCurrency = nullptr;  // taken in by the last whole-load delivery

  bool IsStorageMax() const { return _storageCount >= _maxStorageCount; }
  // Adds goods; past the limit the count wraps once and the result is true.
  bool AddToStorage(int addedAmount);
  void SetInHoleRange(bool value) { _isInHoleRange = value; }
  bool CheckValidaty() const { return _isInHoleRange; }

  int GetStorageCount() const { return _storageCount; }
  int GetMaxStorageCount() const { return _maxStorageCount; }
  float GetRadius() const { return _radius; }
  void SetRadius(float r) { _radius = r; }
  void SetMaxStorageCount(int n) { _maxStorageCount = n; }

  // The floating "n/max" label of a colony box; shown anew on every delivery or take.
  void SetStateUI(Thistlebay::UI::StorageUI* label);
  void RefreshLabel();

  // One unit of a colony mode delivered: counted here, then the unit's own mode
  // sends it home through the list of its kind.
  virtual void OnDeliver(FollowTarget& unit);
  virtual void OnDeliver(AntWorker& unit);
  // The boxes sit below the colony modes; each mode joins the list of its unit once.
  static inline engine::Signal<FollowTarget&> onBeeDelivered;
  static inline engine::Signal<AntWorker&> onAntDelivered;
  // The truck's whole load of its current currency; true when storage passed its limit.
  virtual bool OnDeliverAll();
  // Spends the truck's whole load of its current currency and returns how much it was.
  virtual int OnDeliverConvertAll();

 protected:
  void OnFirstActive() override { Initilize(); }
  virtual void Initilize();
  void OnTriggerEnter(engine::Collider& other) override;
  // A colony box placed without a label gets one from the HUD that follows it.
  void AttachStorageLabel();
  // The current load currency of the truck, or null (the lookup logs).
  Currency* FindAcceptedCurrency();

  float _radius = 1.0f;
  int _storageCount = 0;
  int _maxStorageCount = 20;
  engine::Ref<Thistlebay::UI::StorageUI> _stateUI;
};
