/*
 * Drives the truck by joystick and manages what it loads. The detectors feed a list of nodes in
 * reach, and workers draw random targets from it and from the list of pieces on the ground. A
 * delivery sets the load kind, which filters nodes and drops, and that currency running out clears
 * it. SetLoad changes the kind together with the bed holder, the gauge and the FULL sign, while
 * changes of amount come back through UpdateCapacity, which redraws the bed and reports whether
 * the load is full.
 */
#include "game/truck/WoodCollectorSpawner.h"

#include <algorithm>

#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Joystick.h"
#include "game/core/HitDetector.h"
#include "game/core/PlayEvents.h"
#include "game/truck/DropHolder.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/Truck.h"
#include "game/truck/WobbleTween.h"
#include "game/truck/WoodCapacityUI.h"
#include "game/tuning/DataSettings.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyManager.h"

using engine::Vec3;

namespace {
void FillPieces(const engine::Ref<engine::SceneObject>& holder, std::vector<engine::Ref<engine::MeshRenderer>>& out) {
  out.clear();
  if (!holder) return;
  for (engine::MeshRenderer* r : holder->GetComponentsInChildren<engine::MeshRenderer>(true)) out.emplace_back(r);
}

// Shows the first `amount` pieces and hides the rest: 3 shows slots 0, 1 and 2. An amount above
// the number of pieces shows them all.
void ShowPieces(const std::vector<engine::Ref<engine::MeshRenderer>>& pieces, int amount) {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i]) pieces[i]->GetSceneObject().SetActive(static_cast<int>(i) < amount);
}
}  // namespace

// --- start and end ---------------------------------------------------------------

void WoodCollectorSpawner::OnFirstActive() {
  _agent = GetComponent<engine::NavAgent>();
  FillPieces(_capacityHolder, _resTransformList);
  FillPieces(_capacityHolder_rock, _rockTransformList);

  const float radius = DataSettings::InForce().truckRadius;
  if (_resourceDetector) {
    if (auto* sphere = _resourceDetector->GetComponent<engine::SphereCollider>()) sphere->SetRadius(radius);
  }
  // The range for drops grows with the detector: a radius of 4 gives 4 * 2 + 1 = 9 units.
  minDropRange = radius * 2.0f + 1.0f;

  if (_resourceDetector) {
    _resourceDetector->onEnter.Add(this, &WoodCollectorSpawner::OnResourceEnterRange);
    _resourceDetector->onExit.Add(this, &WoodCollectorSpawner::OnResourceExitRange);
  }
  // Touching the truck's own body takes a node off the list, so this enter event goes to the exit
  // handler.
  if (_truckDetector) _truckDetector->onEnter.Add(this, &WoodCollectorSpawner::OnResourceExitRange);

  // Wood is asked first, so it names the load if both currencies hold something. With both empty
  // no kind is set here, and either may be loaded.
  if (_currencyWood && _currencyWood->Amount() > 0)
    SetCurrentCurrencyId(_currencyWood->ID());
  else if (_currencyRock && _currencyRock->Amount() > 0)
    SetCurrentCurrencyId(_currencyRock->ID());

  if (_currencyWood) _currencyWood->OnCurrencyChange.Add(this, &WoodCollectorSpawner::UpdateCapacity);
  if (_currencyRock) _currencyRock->OnCurrencyChange.Add(this, &WoodCollectorSpawner::UpdateCapacity);
  _listening = true;
  previousPosition = GetTransform().GetPosition();
  UpdateCapacity();
}

void WoodCollectorSpawner::OnCreate() {
  MonoSingleton<WoodCollectorSpawner>::OnCreate();
  // The load running out frees the truck to take either kind again. Only the load's
  // own currency may do that: spending the last coin (or emptying the other load
  // currency) while a load is on the bed would leave that load without a kind, and
  // the factory could no longer buy it.
  if (Instance() == this) Currency::OnAnyCurrencyRunOut.Add(this, &WoodCollectorSpawner::OnLoadCurrencyRunOut);
}

void WoodCollectorSpawner::OnDestroy() {
  // Added in OnCreate, so it is taken off ahead of the _listening test, which covers what
  // OnFirstActive added. A truck destroyed before its first activation has none of the latter.
  Currency::OnAnyCurrencyRunOut.Remove(this, &WoodCollectorSpawner::OnLoadCurrencyRunOut);
  if (!_listening) return;
  if (_resourceDetector) {
    _resourceDetector->onEnter.Remove(this, &WoodCollectorSpawner::OnResourceEnterRange);
    _resourceDetector->onExit.Remove(this, &WoodCollectorSpawner::OnResourceExitRange);
  }
  if (_truckDetector) _truckDetector->onEnter.Remove(this, &WoodCollectorSpawner::OnResourceExitRange);
  // The currencies outlive the scene: a listener left behind would call a dead truck.
  if (_currencyWood) _currencyWood->OnCurrencyChange.Remove(this, &WoodCollectorSpawner::UpdateCapacity);
  if (_currencyRock) _currencyRock->OnCurrencyChange.Remove(this, &WoodCollectorSpawner::UpdateCapacity);
  _listening = false;
}

// --- driving ------------------------------------------------------------------------

void WoodCollectorSpawner::OnPhysicsStep() {
  const float dt = engine::Time::GetFixedDeltaTime();
  const float h = _joystick ? _joystick->Horizontal() : 0.0f;
  const float v = _joystick ? _joystick->Vertical() : 0.0f;
  // Normalized, so a light push drives at full speed: a stick at right 0.3 and forward 0.4 has
  // length 0.5 and becomes 0.6 and 0.8.
  const Vec3 direction = engine::math::Normalize(engine::math::kForward * v + engine::math::kRight * h);

  if (direction != Vec3(0.0f)) {
    engine::Transform& t = GetTransform();
    const float angular = _agent ? _agent->GetAngularSpeed() : 0.0f;
    // Each step turns by a share of what is left: 0.02 s at an angular speed of 10 gives 0.2. The
    // clamp at 1 keeps a high angular speed from turning past the goal.
    t.SetRotation(engine::math::Lerp(t.GetRotation(), engine::math::LookRotation(direction, engine::math::kUp),
                                     engine::math::Clamp01(dt * angular)));
    if (_agent) _agent->Move(direction * _agent->GetSpeed() * dt);
    if (_wobble) _wobble->ApplyWiggle(0.1f);
  }

  const Vec3 position = GetTransform().GetPosition();
  // Measured from the distance really covered, not from the stick, so a truck that is pushed but
  // cannot move counts as standing. 0.1 units in 0.02 s give 5.
  speed = dt > 0.0f ? engine::math::Distance(previousPosition, position) / dt : 0.0f;
  previousPosition = position;

  Truck* truck = _truck ? _truck.Get() : Truck::Instance();
  // _moveTime fills while driving and drains while standing with a worker out; at crawling speeds
  // in between it stays as it is. From 0.75, at 0.02 s a step, it reaches 0 on the 38th step.
  if (speed > 1.0f)
    SetMoveTime(_moveTime + dt);
  else if (speed == 0.0f && truck && truck->IsWorkerWorking())
    SetMoveTime(_moveTime - dt);
}

// The clamp lets both ends be hit exactly, which IsMoving and IsStop rely on: IsStop compares with
// 0 for equality.
void WoodCollectorSpawner::SetMoveTime(float value) { _moveTime = engine::math::Clamp(value, 0.0f, _moveDuration); }

// --- nodes in reach -----------------------------------------------------------------

ResourceHolder* WoodCollectorSpawner::NodeOf(engine::Collider& col) {
  engine::Transform* parent = col.GetSceneObject().GetTransform().GetParent();
  return parent ? parent->GetSceneObject().GetComponentInParent<ResourceHolder>(true) : nullptr;
}

void WoodCollectorSpawner::OnResourceEnterRange(engine::Collider& col) {
  ResourceHolder* node = NodeOf(col);
  if (!node) return;
  Truck* truck = _truck ? _truck.Get() : Truck::Instance();
  const bool listed = std::any_of(_resourceInRange.begin(), _resourceInRange.end(),
                                  [&](const engine::Ref<ResourceHolder>& r) { return r == node; });
  if (CheckIdValidation(node->GetCurrencyId()) && !listed && truck && truck->CheckResourceLevel(*node)) {
    _resourceInRange.emplace_back(node);
    node->_inSpawnerRange = true;
  }
}

void WoodCollectorSpawner::OnResourceExitRange(engine::Collider& col) {
  if (ResourceHolder* node = NodeOf(col)) RemoveFromRange(*node);
}

void WoodCollectorSpawner::Unregister(ResourceHolder& resource) { RemoveFromRange(resource); }

// A node not in the list is left alone, so it may leave through one detector and then the other,
// or unregister afterwards. The list and the node's flag change together.
void WoodCollectorSpawner::RemoveFromRange(ResourceHolder& node) {
  auto it = std::find_if(_resourceInRange.begin(), _resourceInRange.end(),
                         [&](const engine::Ref<ResourceHolder>& r) { return r == &node; });
  if (it == _resourceInRange.end()) return;
  _resourceInRange.erase(it);
  node._inSpawnerRange = false;
}

// --- choosing targets ----------------------------------------------------------------

ResourceHolder* WoodCollectorSpawner::GetClosestResource(const Vec3&) {
  // Nodes removed with their scene are gone for good.
  std::erase_if(_resourceInRange, [](const engine::Ref<ResourceHolder>& r) { return !r; });
  if (_resourceInRange.empty()) return nullptr;
  return _resourceInRange[engine::Random::Range(0, static_cast<int>(_resourceInRange.size()))].Get();
}

// Draws one drop and tests just that one, so null does not mean that no drop fits; a later call
// may draw another.
engine::SceneObject* WoodCollectorSpawner::GetNearestDrop(const Vec3& pos) {
  // A piece destroyed without being picked would otherwise block every later pick.
  std::erase_if(_dropResList, [](const engine::Ref<engine::SceneObject>& d) { return !d; });
  if (_dropResList.empty()) return nullptr;
  engine::SceneObject* drop = _dropResList[engine::Random::Range(0, static_cast<int>(_dropResList.size()))].Get();
  if (engine::math::Distance(drop->GetTransform().GetPosition(), pos) > minDropRange) return nullptr;
  const DropHolder* holder = drop->GetComponent<DropHolder>();
  // A drop without a DropHolder counts as having an empty id, which passes only while the truck
  // has no load kind.
  return CheckIdValidation(holder ? holder->GetCurrencyID() : std::string()) ? drop : nullptr;
}

void WoodCollectorSpawner::AddDropRes(engine::SceneObject& resT) {
  for (const auto& d : _dropResList)
    if (d == &resT) return;
  _dropResList.emplace_back(&resT);
}

void WoodCollectorSpawner::RemoveDropRes(engine::SceneObject& resT) {
  auto it = std::find_if(_dropResList.begin(), _dropResList.end(),
                         [&](const engine::Ref<engine::SceneObject>& d) { return d == &resT; });
  if (it != _dropResList.end()) _dropResList.erase(it);
}

bool WoodCollectorSpawner::CheckIdValidation(const std::string& id) const {
  return _currentCurrencyId.empty() || id == _currentCurrencyId;
}

Vec3 WoodCollectorSpawner::GetReturnPosition() const {
  return _workerSpawner ? _workerSpawner->GetPosition() : GetTransform().GetPosition();
}

// --- the load ---------------------------------------------------------------------------

void WoodCollectorSpawner::SetCurrentCurrencyId(const std::string& value) {
  if (value.empty()) {
    SetLoad(value, nullptr);
  } else if (value != _currentCurrencyId || !_loadCurrency) {
    CurrencyDB* db = CurrencyDB::Instance();
    SetLoad(value, db ? db->GetCurrencyByID(value) : nullptr);
  } else {
    // Same kind, already resolved: the lookup is skipped, yet SetLoad still runs so that the
    // holders, the gauge and the sign are set again.
    SetLoad(value, _loadCurrency);
  }
}

void WoodCollectorSpawner::SetLoad(const std::string& value, Currency* currency) {
  _currentCurrencyId = value;
  _loadCurrency = currency;
  if (_capacityHolder) _capacityHolder->SetActive(false);
  if (_capacityHolder_rock) _capacityHolder_rock->SetActive(false);
  // An id that matches neither leaves both holders off and _currency on the previous load.
  if (_currencyWood && value == _currencyWood->ID()) {
    _currency = _currencyWood;
    if (_capacityHolder) _capacityHolder->SetActive(true);
  } else if (_currencyRock && value == _currencyRock->ID()) {
    _currency = _currencyRock;
    if (_capacityHolder_rock) _capacityHolder_rock->SetActive(true);
  }
  if (_capacityUI) _capacityUI->ChangeCurrency(value);
  // The FULL sign belongs to the load kind: with no kind there is no full load.
  ShowFullSign();
}

void WoodCollectorSpawner::OnLoadCurrencyRunOut(const Currency& currency) {
  if (!currency.ID().empty() && _currentCurrencyId == currency.ID()) SetCurrentCurrencyId("");
}

bool WoodCollectorSpawner::Deliver(const std::string& id) {
  if (id.empty() || !CurrencyManager::Instance()) return false;
  // A further piece of the kind on board uses the currency already resolved; other ids go through
  // the database.
  if (id == _currentCurrencyId && _loadCurrency) return Deliver(*_loadCurrency);
  CurrencyDB* db = CurrencyDB::Instance();
  Currency* currency = db ? db->GetCurrencyByID(id) : nullptr;
  return currency && Deliver(*currency);
}

bool WoodCollectorSpawner::Deliver(Currency& currency) {
  if (!CurrencyManager::Instance() || currency.isFull()) return false;
  // The kind goes first, so that UpdateCapacity, when the new amount triggers it, judges fullness
  // by the right currency.
  SetLoad(currency.ID(), &currency);
  currency.SetAmount(currency.AmountPlus(1));
  PlayEvents::Raise(PlayEvent::PieceLoaded, this);
  return true;
}

bool WoodCollectorSpawner::IsFullCapacity() const {
  if (_currentCurrencyId.empty()) return false;
  return CurrencyManager::Instance() && _loadCurrency && _loadCurrency->isFull();
}

void WoodCollectorSpawner::UpdateCapacity() {
  SetCapacityVisual();
  ShowFullSign();
  if (onLoadChecked.HasListeners()) onLoadChecked.Invoke(IsFullCapacity());
}

void WoodCollectorSpawner::ShowFullSign() {
  if (fullCapcityUI) fullCapcityUI->SetActive(IsFullCapacity());
}

void WoodCollectorSpawner::SetCapacityVisual() {
  // Both sets are updated although SetLoad shows at most one holder, so a bed is already right
  // when it is switched on.
  ShowPieces(_resTransformList, _currencyWood ? _currencyWood->Amount() : 0);
  ShowPieces(_rockTransformList, _currencyRock ? _currencyRock->Amount() : 0);
}

int WoodCollectorSpawner::GetCurrentTradeCurrency() const {
  // Goes by _currency, not by the load kind, so the rate outlasts an emptied load, whose kind is
  // cleared.
  if (_currency && _currency == _currencyRock) return DataSettings::InForce().coinPerRock;
  if (_currency && _currency == _currencyWood) return DataSettings::InForce().coinPerWood;
  return 0;
}

void WoodCollectorSpawner::Refresh() {
  if (_currencyWood && _currencyWood->Amount() > 0)
    SetCurrentCurrencyId(_currencyWood->ID());
  else if (_currencyRock && _currencyRock->Amount() > 0)
    SetCurrentCurrencyId(_currencyRock->ID());
  UpdateCapacity();
  // Comes last because setting the kind changes the gauge's currency and icon but not its texts.
  if (_capacityUI) _capacityUI->Refresh();
}
