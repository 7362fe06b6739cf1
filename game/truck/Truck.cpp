/*
 * Holds the player's truck: its four upgradable attributes, its workers and the speed of its
 * navigation agent. Initialize sets the attributes from the tuning data and adds one handler to
 * each, so that IncreaseValue reaches the agent, the load limits or the crew through the
 * attribute's signal. SetTruckData restores a saved state by writing the attributes and applying
 * the effects directly. GetTruckData copies the attributes back into the record.
 */
#include "game/truck/Truck.h"

#include "engine/navigation/NavAgent.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/WoodWorker.h"
#include "game/tuning/DataSettings.h"
#include "game/wallet/Currency.h"

using engine::Vec3;

// --- TruckAttribute ---------------------------------------------------------------

Truck::TruckAttribute::TruckAttribute(TruckAttributeType aType, int aValue, int level)
    : type(aType), _attributeValue(aValue), _level(level) {}

// A call is one upgrade step: the value grows by the increment but the level by one. Both are
// updated before the signal, so handlers read the new state.
void Truck::TruckAttribute::IncreaseValue(int increment) {
  _attributeValue += increment;
  _level += 1;
  if (onValueChange.HasListeners()) onValueChange.Invoke();
}

// --- Truck --------------------------------------------------------------------------

void Truck::OnCreate() {
  MonoSingleton<Truck>::OnCreate();
  // Must come before the routine below, as it switches off the agent which that routine switches
  // on again.
  Initialize();
  StartRoutine(EnableTruckAgent());
}

void Truck::Initialize() {
  const DataSettings& settings = DataSettings::InForce();
  _moveSpeed = TruckAttribute(TruckAttributeType::MoveSpeed, settings.moveSpeed.baseValue, 1);
  _worker = TruckAttribute(TruckAttributeType::Worker, settings.workerAmount.baseValue, 1);
  _capacity = TruckAttribute(TruckAttributeType::Capacity, settings.capacity.baseValue, 1);
  _tool = TruckAttribute(TruckAttributeType::Tool, settings.tool.baseValue, 1);

  // A copied truck arrives with the original's list; it points at its own attributes.
  _attributes.clear();
  // The list holds pointers to this truck's own members, so GetAttribute gives access to the live
  // attribute, not a copy.
  _attributes.push_back(&_moveSpeed);
  _attributes.push_back(&_worker);
  _attributes.push_back(&_capacity);
  _attributes.push_back(&_tool);

  if (_navAgent) {
    _navAgent->SetSpeed(settings.truckSpeed);
    // Off until EnableTruckAgent, so the truck is not placed before the scene settles.
    _navAgent->SetEnabled(false);
    // Becomes the 100 percent mark for OnSpeedChange. The cast drops the fraction, so 7.5 is kept
    // as 7.
    initSpeed = static_cast<int>(_navAgent->GetSpeed());
  } else {
    initSpeed = static_cast<int>(settings.truckSpeed);
  }

  _moveSpeed.onValueChange.Add(this, &Truck::OnSpeedChange);
  _capacity.onValueChange.Add(this, &Truck::OnCapacityChange);
  _tool.onValueChange.Add(this, &Truck::OnToolLevelChange);
  _worker.onValueChange.Add(this, &Truck::OnWorkerAmountChange);

  // One worker, to match the starting level of 1 set above.
  ResetWorker(1);
}

engine::Routine Truck::EnableTruckAgent() {
  co_await engine::Seconds(0.15f);
  if (_navAgent) _navAgent->SetEnabled(true);
}

Truck::TruckAttribute* Truck::GetAttribute(TruckAttributeType type) {
  for (TruckAttribute* a : _attributes)
    if (a->type == type) return a;
  return nullptr;
}

// A speed of 1 or less counts as standing still.
bool Truck::IsMoving() const { return _truckAgent && glm::length(_truckAgent->GetVelocity()) > 1.0f; }

// The average position of the workers that still exist: two at x = 0 and x = 4 give x = 2.
// Destroyed ones are left out of both the sum and the count.
Vec3 Truck::workerGroupPos() const {
  Vec3 sum(0.0f);
  int count = 0;
  for (const auto& w : _workers) {
    if (!w) continue;
    sum += w->GetTransform().GetPosition();
    ++count;
  }
  // Without workers there is nothing to look at but the truck.
  return count > 0 ? sum / static_cast<float>(count) : GetTransform().GetPosition();
}

bool Truck::IsWorkerWorking() const {
  for (const auto& w : _workers)
    if (w && w->IsVisible()) return true;
  return false;
}

// Refreshes the stored record on each call and returns a reference to it, so a caller that wants
// to keep a snapshot has to copy it.
Truck::TruckData& Truck::GetTruckData() {
  _truckData.moveSpeed = _moveSpeed;
  _truckData.capacity = _capacity;
  _truckData.workerAmount = _worker;
  _truckData.tool = _tool;
  return _truckData;
}

void Truck::SetTruckData(const TruckData& truckData) {
  _truckData = truckData;

  _moveSpeed.SetValue(truckData.moveSpeed.GetValue());
  _moveSpeed.SetLevel(truckData.moveSpeed.GetLevel());
  // Called directly so that the restored value takes effect on the agent; the capacity below is
  // handled the same way.
  OnSpeedChange();

  _capacity.SetValue(truckData.capacity.GetValue());
  _capacity.SetLevel(truckData.capacity.GetLevel());
  OnCapacityChange();

  _worker.SetValue(truckData.workerAmount.GetValue());
  _worker.SetLevel(truckData.workerAmount.GetLevel());
  // The crew is rebuilt from the level, not the value: level 3 gives three workers.
  // OnWorkerAmountChange would instead add one to those already there.
  ResetWorker(_worker.GetLevel());

  // No handler is needed here, since OnToolLevelChange just logs and the tool level is read when
  // it is used.
  _tool.SetValue(truckData.tool.GetValue());
  _tool.SetLevel(truckData.tool.GetLevel());
}

bool Truck::CheckResourceLevel(const ResourceHolder& res) const { return _tool.GetLevel() >= res.Level(); }

// Leaves initSpeed as it is, so the next OnSpeedChange replaces this speed.
void Truck::SetInitSpeed(float speed) {
  if (_navAgent) _navAgent->SetSpeed(speed);
}

// The value is a percentage of initSpeed: 120 with an initSpeed of 8 gives 9.6.
void Truck::OnSpeedChange() {
  if (_navAgent)
    _navAgent->SetSpeed(static_cast<float>(_moveSpeed.GetValue()) / 100.0f * static_cast<float>(initSpeed));
}

// Wood and rock each get the full capacity as their limit; it is not shared out between them.
void Truck::OnCapacityChange() {
  if (_woodCurrency) _woodCurrency->SetMax(_capacity.GetValue());
  if (_rockCurrency) _rockCurrency->SetMax(_capacity.GetValue());
}

void Truck::OnToolLevelChange() { engine::Log::Info("Tool Level increase to" + std::to_string(_tool.GetLevel())); }

// Adds one worker per call whatever the attribute's value, in step with IncreaseValue, which
// raises the level by one.
void Truck::OnWorkerAmountChange() {
  if (!_workerPrefab) {
    engine::Log::Error("Truck has no worker template; no worker added");
    return;
  }
  WoodWorker& worker = engine::Clone(*_workerPrefab, GetTransform().GetPosition(), engine::math::Identity());
  _workers.emplace_back(worker);
}

void Truck::ResetWorker(int newAmount) {
  // The previous workers leave the game with their whole figure.
  for (const auto& w : _workers)
    if (w) engine::Destroy(w->GetSceneObject());
  // Emptied before the new crew is added, so the list holds no references to the destroyed
  // workers. An amount of 0 or less leaves the truck without a crew.
  _workers.clear();
  for (int i = 0; i < newAmount; ++i) OnWorkerAmountChange();
}
