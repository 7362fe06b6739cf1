#include "game/truck/BaseDeliveredBox.h"

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Currency.h"
#include "game/core/CurrencyDB.h"
#include "game/core/CurrencyManager.h"
#include "game/progression/UI_follow_worldObject.h"
#include "game/truck/WoodCollectorSpawner.h"

// The colony modes' units and labels come with those modes; until a mode is in the
// tree no such object can exist, so there is nothing to call on it.
#if __has_include("game/modes/bee/FollowTarget.h")
#include "game/modes/bee/FollowTarget.h"
#define ISLEHAUL_HAS_FOLLOW_TARGET 1
#endif
#if __has_include("game/modes/ant/AntWorker.h")
#include "game/modes/ant/AntWorker.h"
#define ISLEHAUL_HAS_ANT_WORKER 1
#endif
#if __has_include("game/modes/bee/StorageUI.h")
#include "game/modes/bee/StorageUI.h"
#define ISLEHAUL_HAS_STORAGE_UI 1
#endif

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
#ifdef ISLEHAUL_HAS_STORAGE_UI
  baseUI = _stateUI;
#else
  baseUI = nullptr;
#endif
}

void BaseDeliveredBox::OnDeliver(FollowTarget& unit) {
  _storageCount += 1;
#ifdef ISLEHAUL_HAS_FOLLOW_TARGET
  unit.ReturnToQueen(false);
  unit.DeliverToStorage();
#else
  (void)unit;
#endif
}

void BaseDeliveredBox::OnDeliver(AntWorker& unit) {
  _storageCount += 1;
#ifdef ISLEHAUL_HAS_ANT_WORKER
  unit.OnDeliveredToStorage();
#else
  (void)unit;
#endif
}

Currency* BaseDeliveredBox::FindAcceptedCurrency() {
  WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance();
  CurrencyDB* db = CurrencyDB::Instance();
  // An empty truck brings nothing: no look-up, and no missing-id line in the log.
  const bool loaded = spawner && !spawner->CurrentCurrencyId().empty();
  _acceptedCurrency = loaded && db ? db->GetCurrencyByID(spawner->CurrentCurrencyId()) : nullptr;
  return _acceptedCurrency;
}

bool BaseDeliveredBox::OnDeliverAll() {
  Currency* currency = FindAcceptedCurrency();
  CurrencyManager* currencies = CurrencyManager::Instance();
  if (!currency || !currencies) return false;
  const int sum = currency->Amount() + _storageCount;
  _storageCount = sum >= _maxStorageCount ? sum - _maxStorageCount : sum;
  currencies->SpendCurrency(currency->ID(), currency->Amount());
  return sum >= _maxStorageCount;
}

int BaseDeliveredBox::OnDeliverConvertAll() {
  Currency* currency = FindAcceptedCurrency();
  CurrencyManager* currencies = CurrencyManager::Instance();
  if (!currency || !currencies) return 0;
  const int amount = currency->Amount();
  currencies->SpendCurrency(currency->ID(), amount);
  return amount;
}

void BaseDeliveredBox::OnTriggerEnter(engine::Collider& other) {
  if (other.sceneObject().CompareTag("Player")) OnDeliverAll();
}
