#pragma once
// The truck's cargo logic, on the truck's own object: joystick driving, the nodes in
// reach, the pieces lying on the ground, which currency the truck is loading, taking
// in what workers bring back and showing the load on the truck bed.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Collider;
class Joystick;
class MeshRenderer;
class NavAgent;
class Transform;
}  // namespace engine
class Currency;
class HitDetector;
class ResourceHolder;
class Truck;
class WobbleTween;
class WoodCapacityUI;

class WoodCollectorSpawner : public engine::ComponentOf<WoodCollectorSpawner, MonoSingleton<WoodCollectorSpawner>> {
 public:
  // --- set in the scene ---
  engine::Ref<engine::Transform> _workerSpawner;  // where workers walk back to
  engine::Ref<engine::Joystick> _joystick;
  engine::Ref<HitDetector> _resourceDetector;  // sphere around the truck
  engine::Ref<HitDetector> _truckDetector;     // the truck's own body
  engine::Ref<engine::SceneObject> _capacityHolder;
  engine::Ref<engine::SceneObject> _capacityHolder_rock;
  Currency* _currency = nullptr;  // the current load's currency; kept when the id is cleared
  Currency* _currencyWood = nullptr;
  Currency* _currencyRock = nullptr;
  engine::Ref<WobbleTween> _wobble;
  engine::Ref<Truck> _truck;
  engine::Ref<WoodCapacityUI> _capacityUI;
  std::vector<engine::Ref<engine::MeshRenderer>> _resTransformList;
  std::vector<engine::Ref<engine::MeshRenderer>> _rockTransformList;
  std::vector<engine::Ref<ResourceHolder>> _resourceInRange;
  engine::Ref<engine::NavAgent> _agent;
  std::vector<engine::Ref<engine::SceneObject>> _dropResList;
  float minDropRange = 2.0f;
  float speed = 0.0f;
  engine::Vec3 previousPosition{0.0f};
  float _moveTime = 0.75f;
  float _moveDuration = 0.75f;
  engine::Ref<engine::SceneObject> fullCapcityUI;

  // After every load change: whether the load kind is at its maximum. One list for
  // the class, as the truck's tutorial joins it before any cargo may exist.
  static inline engine::Signal<bool> onLoadChecked;

  // --- queries ---
  bool IsDropNearby() const { return !_dropResList.empty(); }
  bool IsMoving() const { return _moveTime >= _moveDuration; }
  bool IsStop() const { return _moveTime == 0.0f; }
  const std::string& CurrentCurrencyId() const { return _currentCurrencyId; }
  // The currency the id names (resolved once per change of id), or null.
  Currency* CurrentCurrency() const { return _loadCurrency; }
  void SetCurrentCurrencyId(const std::string& value);

  // A random node in reach, or null (pos is not used).
  ResourceHolder* GetClosestResource(const engine::Vec3& pos);
  // One random drop, if it lies within minDropRange of pos and fits the load; else null.
  engine::SceneObject* GetNearestDrop(const engine::Vec3& pos);
  void AddDropRes(engine::SceneObject& resT);
  void RemoveDropRes(engine::SceneObject& resT);
  // Takes in one piece of currency id; false when the id is empty, names no
  // currency, or its load is full.
  bool Deliver(const std::string& id);
  // Takes in one piece of `currency`; false when its load is full.
  bool Deliver(Currency& currency);
  bool IsFullCapacity() const;
  // Coins paid per piece of the last load currency.
  int GetCurrentTradeCurrency() const;
  engine::Vec3 GetReturnPosition() const;
  void Unregister(ResourceHolder& resource);
  // Re-derives the current currency, the bed and the gauge from the amounts (after a load).
  void Refresh();

  void OnResourceEnterRange(engine::Collider& col);
  void OnResourceExitRange(engine::Collider& col);
  void UpdateCapacity();
  void SetCapacityVisual();

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  bool CheckIdValidation(const std::string& id) const;
  // Clears the load kind when `currency` is the load's own and has run out.
  void OnLoadCurrencyRunOut(const Currency& currency);
  // The FULL sign on exactly while the current load kind is at its maximum.
  void ShowFullSign();
  void SetMoveTime(float value);
  static ResourceHolder* NodeOf(engine::Collider& col);
  void RemoveFromRange(ResourceHolder& node);

  // The load kind: its id and the currency it resolves to.
  void SetLoad(const std::string& id, Currency* currency);

  std::string _currentCurrencyId;
  Currency* _loadCurrency = nullptr;
  bool _listening = false;
};
