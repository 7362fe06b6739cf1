#pragma once
// The truck upgrade shop panel: four rows, one per truck attribute, bound to the
// truck's attributes when the shop is first active.
#include <climits>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/BaseButton.h"
#include "game/core/MonoSingleton.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/Truck.h"

class UpgradeShopManager : public engine::ComponentOf<UpgradeShopManager, MonoSingleton<UpgradeShopManager>> {
 public:
  struct UpgradeShopItem {
    engine::Ref<UpgradeShopUI> upgradeShopItem;
    Truck::TruckAttributeType type = Truck::TruckAttributeType::MoveSpeed;
  };

  engine::Ref<BaseButton> _openButton;               // set in the scene
  engine::Ref<BaseButton> _closeButton;              // set in the scene
  engine::Ref<engine::SceneObject> _upgradeShopObj;  // set in the scene: the panel
  std::vector<UpgradeShopItem> _upgradeShopItems;    // set in the scene: display and save order
  engine::Ref<Truck> _truck;                         // set in the scene

  // A new list with each row's save record, in row order.
  std::vector<UpgradeShopUI::UpgradeShopData> GetShopItemDatas() const;
  // The i-th row takes the i-th record; check the list with IsValidShopItemDatas first.
  void SetShopItemDatas(const std::vector<UpgradeShopUI::UpgradeShopData>& shopItemDatas);
  // Save check for GameSave: one record per row, each level within 1 .. that row's maximum.
  bool IsValidShopItemDatas(const std::vector<UpgradeShopUI::UpgradeShopData>& shopItemDatas,
                            std::string& whyNot) const;

  void OpenUpgradeShop();
  void CloseUpgradeShop();
  // Lowest next-level price over the rows that can still rise; INT_MAX when none can
  // (a row at its maximum has nothing left to sell, whatever its last price was).
  int GetCheapestPrice() const;

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;
};
