/*
 * Counts goods brought to a box and empties the truck's current load into it. Units delivered
 * singly raise the counter and are passed on through the static signal of their kind. A whole load
 * goes through FindAcceptedCurrency, which also remembers the currency in _acceptedCurrency, and
 * then has its amount brought down by itself. The player touching the trigger starts the virtual
 * OnDeliverAll, so a derived box can change what a visit does.
 */
#include "game/truck/BaseDeliveredBox.h"

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Tags.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/ui/StorageUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_follow_worldObject.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyManager.h"

// With a limit of 20, 18 + 5 leaves 3 and returns true, and 17 + 3 leaves 0 and also returns true.
// The limit is taken off once per call, however large the addition.
bool BaseDeliveredBox::AddToStorage(int addedAmount) {
  const int sum = _storageCount + addedAmount;
  if (sum < _maxStorageCount) {
    _storageCount = sum;
    return false;
  }
  _storageCount = sum - _maxStorageCount;
  return true;
}

void BaseDeliveredBox::Initilize() {
  _collider = GetComponent<engine::SphereCollider>();
  if (_collider) _collider->SetRadius(_radius);
  // OnObjectDestroy looks at baseUI, so a label has to be in _stateUI before this step to be
  // removed by it.
  baseUI = _stateUI.Get();
}

void BaseDeliveredBox::AttachStorageLabel() {
  if (_stateUI) return;
  if (UIManager* ui = UIManager::Instance())
    if (UI_follow_worldObject* label = ui->CreateStorageUI(GetSceneObject()))
      _stateUI = label->GetComponent<Thistlebay::UI::StorageUI>();
}

void BaseDeliveredBox::SetStateUI(Thistlebay::UI::StorageUI* label) { _stateUI = label; }

void BaseDeliveredBox::RefreshLabel() {
  if (_stateUI) _stateUI->SetResAmount(_storageCount, _maxStorageCount);
}

void BaseDeliveredBox::OnDeliver(FollowTarget& unit) {
  // Adds without wrapping, unlike AddToStorage, so the count can reach the limit and IsStorageMax
  // can turn true.
  _storageCount += 1;
  onBeeDelivered.Invoke(unit);
}

void BaseDeliveredBox::OnDeliver(AntWorker& unit) {
  _storageCount += 1;
  onAntDelivered.Invoke(unit);
}

Currency* BaseDeliveredBox::FindAcceptedCurrency() {
  WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance();
  CurrencyDB* db = CurrencyDB::Instance();
  _acceptedCurrency = spawner && db ? spawner->CurrentCurrency() : nullptr;
  // An empty truck's id is empty: the look-up says so in the log and nothing is delivered.
  if (spawner && db && !_acceptedCurrency) db->GetCurrencyByID(spawner->CurrentCurrencyId());
  return _acceptedCurrency;
}

bool BaseDeliveredBox::OnDeliverAll() {
  Currency* currency = FindAcceptedCurrency();
  CurrencyManager* currencies = CurrencyManager::Instance();
  if (!currency || !currencies) return false;
  // The sum is taken before the load is emptied below, as the currency's amount is gone after
  // that.
  const int sum = currency->Amount() + _storageCount;
  _storageCount = sum >= _maxStorageCount ? sum - _maxStorageCount : sum;
  // Widened to 64 bits before the sign is turned, because negating the smallest int would
  // overflow.
  currency->SetAmount(currency->AmountPlus(-static_cast<int64_t>(currency->Amount())));
  return sum >= _maxStorageCount;
}

int BaseDeliveredBox::OnDeliverConvertAll() {
  Currency* currency = FindAcceptedCurrency();
  CurrencyManager* currencies = CurrencyManager::Instance();
  if (!currency || !currencies) return 0;
  // Kept for the return value before the load is spent; the storage counter is left alone here.
  const int amount = currency->Amount();
  currency->SetAmount(currency->AmountPlus(-static_cast<int64_t>(amount)));
  return amount;
}

void BaseDeliveredBox::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().CompareTag(tags::Player)) OnDeliverAll();
}
