#pragma once
// The player's truck: its four upgradable attributes, each applied to the game as
// soon as it changes, and the worker figures that ride on it.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/JsonRecord.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class NavAgent;
}
class Currency;
class WoodWorker;
class ResourceHolder;

class Truck : public engine::ComponentOf<Truck, MonoSingleton<Truck>> {
 public:
  enum class TruckAttributeType { MoveSpeed = 0, Capacity = 1, Worker = 2, Tool = 3 };

  // One upgradable value with its level; saved with the game.
  class TruckAttribute {
   public:
    using NoArg = engine::Signal<>;

    TruckAttribute() = default;
    TruckAttribute(TruckAttributeType aType, int aValue, int level = 1);

    // Adds to the value, raises the level by one and fires onValueChange.
    void IncreaseValue(int increment);
    int GetValue() const { return _attributeValue; }
    int GetLevel() const { return _level; }
    // Plain stores (no callback); they return what they stored.
    int SetValue(int v) { return _attributeValue = v; }
    int SetLevel(int v) { return _level = v; }

    TruckAttributeType type = TruckAttributeType::MoveSpeed;
    int _attributeValue = 0;
    int _level = 1;
    NoArg onValueChange;  // never saved
  };

  // The truck's part of the save file.
  struct TruckData {
    TruckAttribute moveSpeed;
    TruckAttribute capacity;
    TruckAttribute workerAmount;
    TruckAttribute tool;
  };

  // --- set in the scene ---
  TruckAttribute _moveSpeed;
  int initSpeed = 0;
  engine::Ref<engine::NavAgent> _navAgent;  // starts disabled; enabled 0.15 s after creation
  TruckAttribute _capacity;
  Currency* _woodCurrency = nullptr;
  Currency* _rockCurrency = nullptr;
  TruckAttribute _worker;
  TruckAttribute _tool;
  std::vector<TruckAttribute*> _attributes;  // _moveSpeed, _worker, _capacity, _tool
  engine::Ref<WoodWorker> _workerPrefab;
  std::vector<engine::Ref<WoodWorker>> _workers;
  engine::Ref<engine::NavAgent> _truckAgent;  // its velocity tells whether the truck moves
  TruckData _truckData;

  // The first attribute of this type, or null.
  TruckAttribute* GetAttribute(TruckAttributeType type);
  // The agent moves faster than 1 unit per second.
  bool IsMoving() const;
  // Mean world position of the workers (the truck's own position when it has none).
  engine::Vec3 workerGroupPos() const;
  // Some worker is out walking to a target.
  bool IsWorkerWorking() const;
  // The save record, pointing at the live attribute values.
  TruckData& GetTruckData();
  void SetTruckData(const TruckData& truckData);
  // Tool level at least the node's level.
  bool CheckResourceLevel(const ResourceHolder& res) const;
  void SetInitSpeed(float speed);

  void OnSpeedChange();
  void OnCapacityChange();
  void OnToolLevelChange();
  void OnWorkerAmountChange();
  void ResetWorker(int newAmount);

  const std::vector<engine::Ref<WoodWorker>>& GetWorkers() const { return _workers; }

 protected:
  void OnCreate() override;

 private:
  void Initialize();
  engine::Routine EnableTruckAgent();
};

ENGINE_JSON_RECORD(Truck::TruckAttribute, type, _attributeValue, _level)
ENGINE_JSON_RECORD(Truck::TruckData, moveSpeed, capacity, workerAmount, tool)
