#pragma once
// One row of the truck upgrade shop: current and next value of one truck attribute,
// the price of the next level, and the buy button. Prices and values come from the
// row's tuning record; a purchase pays coins through the gold panel and tells onBuy.
#include <string>

#include "engine/runtime/JsonRecord.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/core/BaseButton.h"
#include "game/tuning/DataSettings.h"

class UpgradeShopUI : public engine::ComponentOf<UpgradeShopUI> {
 public:
  // Listeners get the value step of the purchase.
  using IncrementArg = engine::Signal<int>;

  // The row's part of the save file.
  struct UpgradeShopData {
    int level = 1;
  };

  std::string _upgradeType;                        // designer's name for the row; nothing reads it
  engine::Ref<BaseButton> _button;                 // set in the scene
  engine::Ref<engine::SceneObject> _detailObj;     // set in the scene: shown below the maximum level
  engine::Ref<engine::SceneObject> _maxDetailObj;  // set in the scene: shown at the maximum level
  engine::Ref<engine::TextLabel> _detailTmp;       // set in the scene; format {0} current, {1} next
  engine::Ref<engine::TextLabel> _maxDetailTmp;    // set in the scene; format {0} current
  std::string baseText_detail;
  std::string baseText_maxDetail;
  int _initDetailValue = 0;
  int _currentDetailValue = 0;
  int _detailValueIncrement = 0;
  engine::Ref<engine::SceneObject> _priceObj;     // set in the scene: shown below the maximum level
  engine::Ref<engine::SceneObject> _maxPriceObj;  // set in the scene: shown at the maximum level
  engine::Ref<engine::TextLabel> _priceTmp;       // set in the scene; format {0} price
  std::string baseText_price;
  int _level = 1;
  int _maxLevel = 5;
  int _initPirce = 0;
  int _currentPrice = 0;
  IncrementArg onBuy;
  const DataSettings::UpgradeCost* _upgradeCost = nullptr;  // lives on the tuning asset
  UpgradeShopData _upgradeShopData;

  // Takes the row's tuning record (GameManager, when it is created).
  void Initialize(const DataSettings::UpgradeCost& upgradeCost);
  // Binds the buy button and reads the text formats (the shop, when first active).
  void Init();
  // Restores a saved level; GameSave checks it first with IsValidLevel.
  void SetData(const UpgradeShopData& upgradeShopData);
  // The buy button's handler.
  void OnClickBuy();
  // Rewrites the price, detail and maximum-level detail texts.
  void UpdateUI();

  int GetIncrement() const { return _detailValueIncrement; }
  bool IsAtMaxLevel() const { return _level >= _maxLevel; }
  int GetCurrentPrice() const { return _currentPrice; }
  // The save record with `level` = the row's level.
  const UpgradeShopData& GetUpgradeShopData();
  // A saved level this row can take: 1 .. _maxLevel.
  bool IsValidLevel(int level) const { return level >= 1 && level <= _maxLevel; }

 protected:
  void OnDestroy() override;

 private:
  int CostAt(int level) const;
  void OnClickBuyDone();
  bool bound_ = false;
};

ENGINE_JSON_RECORD(UpgradeShopUI::UpgradeShopData, level)
