/*
 * Connects the shop's rows to the truck and passes their saved levels in and out. On first
 * activation the rows are initialised and, where the truck has the matching attribute, a purchase
 * is wired to raise it by the row's step. Save records are matched to rows by position alone, so
 * the order of _upgradeShopItems must stay the same between saving and loading. Init resets price
 * and value to their level 1 figures, so saved records must be applied after it.
 */
#include "game/progression/UpgradeShopManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/runtime/Log.h"

void UpgradeShopManager::OnFirstActive() {
  CloseUpgradeShop();
  if (_openButton) _openButton->onClick.Add(this, &UpgradeShopManager::OpenUpgradeShop);
  if (_closeButton) _closeButton->onClick.Add(this, &UpgradeShopManager::CloseUpgradeShop);
  // The truck set in the scene wins; the shared instance is the fallback.
  Truck* truck = _truck ? _truck.Get() : Truck::Instance();
  for (const UpgradeShopItem& item : _upgradeShopItems) {
    if (!item.upgradeShopItem) continue;
    item.upgradeShopItem->Init();
    Truck::TruckAttribute* attribute = truck ? truck->GetAttribute(item.type) : nullptr;
    if (!attribute) {
      engine::Log::Errorf("Upgrade shop: no truck attribute of type {} for row \"{}\"", static_cast<int>(item.type),
                          item.upgradeShopItem->GetSceneObject().GetName());
      continue;
    }
    // Owned by the truck, so the listener goes with it.
    item.upgradeShopItem->onBuy.Add(truck, [attribute](int increment) { attribute->IncreaseValue(increment); });
  }
}

void UpgradeShopManager::OnDestroy() {
  if (_openButton) _openButton->onClick.Remove(this, &UpgradeShopManager::OpenUpgradeShop);
  if (_closeButton) _closeButton->onClick.Remove(this, &UpgradeShopManager::CloseUpgradeShop);
}

std::vector<UpgradeShopUI::UpgradeShopData> UpgradeShopManager::GetShopItemDatas() const {
  std::vector<UpgradeShopUI::UpgradeShopData> out;
  out.reserve(_upgradeShopItems.size());
  // An unset row still adds a default record, level 1, so the records after it keep their index.
  for (const UpgradeShopItem& item : _upgradeShopItems)
    out.push_back(item.upgradeShopItem ? item.upgradeShopItem->GetUpgradeShopData() : UpgradeShopUI::UpgradeShopData{});
  return out;
}

void UpgradeShopManager::SetShopItemDatas(const std::vector<UpgradeShopUI::UpgradeShopData>& shopItemDatas) {
  const size_t n = std::min(shopItemDatas.size(), _upgradeShopItems.size());
  // Restoring a row raises no onBuy, so the truck's attributes are not changed from here.
  for (size_t i = 0; i < n; ++i)
    if (_upgradeShopItems[i].upgradeShopItem) _upgradeShopItems[i].upgradeShopItem->SetData(shopItemDatas[i]);
}

bool UpgradeShopManager::IsValidShopItemDatas(const std::vector<UpgradeShopUI::UpgradeShopData>& shopItemDatas,
                                              std::string& whyNot) const {
  if (shopItemDatas.size() != _upgradeShopItems.size()) {
    whyNot = fmt::format("upgradeShopDatas has {} entries, the shop has {} rows", shopItemDatas.size(),
                         _upgradeShopItems.size());
    return false;
  }
  for (size_t i = 0; i < shopItemDatas.size(); ++i) {
    const UpgradeShopUI* row = _upgradeShopItems[i].upgradeShopItem.Get();
    // An unset row accepts whatever level is saved, since SetShopItemDatas skips it too.
    if (row && !row->IsValidLevel(shopItemDatas[i].level)) {
      whyNot =
          fmt::format("upgradeShopDatas[{}].level is {}, outside 1 to {}", i, shopItemDatas[i].level, row->_maxLevel);
      return false;
    }
  }
  return true;
}

void UpgradeShopManager::OpenUpgradeShop() {
  if (_upgradeShopObj) _upgradeShopObj->SetActive(true);
}

void UpgradeShopManager::CloseUpgradeShop() {
  if (_upgradeShopObj) _upgradeShopObj->SetActive(false);
}

int UpgradeShopManager::GetCheapestPrice() const {
  int cheapest = INT_MAX;
  // With next prices of 80 and 50 and a row at its maximum priced 30, the result is 50.
  for (const UpgradeShopItem& item : _upgradeShopItems)
    if (item.upgradeShopItem && !item.upgradeShopItem->IsAtMaxLevel())
      cheapest = std::min(cheapest, item.upgradeShopItem->GetCurrentPrice());
  return cheapest;
}
