/*
 * Tracks one upgrade's level, price and value, and sells the next level. Initialize must supply
 * the tuning figures before Init copies them, and SetData comes after Init, which resets price and
 * value but not the level. Buying and restoring both end in OnClickBuyDone, which switches between
 * the for-sale and maximum displays; of the two, just buying raises onBuy.
 */
#include "game/progression/UpgradeShopUI.h"

#include "engine/runtime/Log.h"
#include "game/core/LabelFormat.h"
#include "game/core/PlayEvents.h"
#include "game/wallet/CurrencyManager.h"

void UpgradeShopUI::Initialize(const DataSettings::UpgradeCost& upgradeCost) {
  // Kept as a pointer, not a copy, so the record must outlive the row's use of it.
  _upgradeCost = &upgradeCost;
  _maxLevel = upgradeCost.maxLevel;
  _initDetailValue = upgradeCost.baseValue;
  _detailValueIncrement = upgradeCost.valueIncrement;
  _initPirce = CostAt(1);
}

void UpgradeShopUI::Init() {
  // The flag keeps a repeated Init from adding the handler again.
  if (_button && !bound_) {
    _button->onClick.Add(this, &UpgradeShopUI::OnClickBuy);
    bound_ = true;
  }
  if (_priceTmp) baseText_price = _priceTmp->GetText();
  if (_detailTmp) baseText_detail = _detailTmp->GetText();
  if (_maxDetailTmp) baseText_maxDetail = _maxDetailTmp->GetText();
  _currentPrice = _initPirce;
  _currentDetailValue = _initDetailValue;
  UpdateUI();
}

void UpgradeShopUI::OnDestroy() {
  if (_button && bound_) _button->onClick.Remove(this, &UpgradeShopUI::OnClickBuy);
  bound_ = false;
}

void UpgradeShopUI::SetData(const UpgradeShopData& upgradeShopData) {
  _upgradeShopData = upgradeShopData;
  _level = upgradeShopData.level;
  _currentPrice = CostAt(_level);
  // Level 1 is the base value itself: base 10, step 5 and level 3 give 10 + 5 * 2 = 20.
  _currentDetailValue = _initDetailValue + _detailValueIncrement * (_level - 1);
  OnClickBuyDone();
}

void UpgradeShopUI::OnClickBuy() {
  if (_level >= _maxLevel) return;
  CurrencyManager* manager = CurrencyManager::Instance();
  if (!manager) {
    engine::Log::Error("Upgrade shop: no CurrencyManager in the scene to pay with");
    return;
  }
  // A refused payment leaves level, price and value as they were.
  if (!manager->SpendMainCurrency(_currentPrice)) {
    PlayEvents::Raise(PlayEvent::Refused, this);
    return;
  }
  onBuy.Invoke(_detailValueIncrement);
  _level += 1;
  // A level's price is what it costs to leave that level, so the lookup must follow the increment.
  _currentPrice = CostAt(_level);
  _currentDetailValue += _detailValueIncrement;
  OnClickBuyDone();
}

void UpgradeShopUI::OnClickBuyDone() {
  const bool below = _level < _maxLevel;
  if (_detailObj) _detailObj->SetActive(below);
  if (_priceObj) _priceObj->SetActive(below);
  if (_maxDetailObj) _maxDetailObj->SetActive(!below);
  if (_maxPriceObj) _maxPriceObj->SetActive(!below);
  UpdateUI();
}

void UpgradeShopUI::UpdateUI() {
  if (_priceTmp) _priceTmp->SetText(LabelFormat::Fill(baseText_price, _currentPrice));
  if (_detailTmp)
    _detailTmp->SetText(
        LabelFormat::Fill(baseText_detail, _currentDetailValue, _currentDetailValue + _detailValueIncrement));
  if (_maxDetailTmp) _maxDetailTmp->SetText(LabelFormat::Fill(baseText_maxDetail, _currentDetailValue));
}

const UpgradeShopUI::UpgradeShopData& UpgradeShopUI::GetUpgradeShopData() {
  _upgradeShopData.level = _level;
  return _upgradeShopData;
}

int UpgradeShopUI::CostAt(int level) const {
  // A row without a price list has nothing to ask; 0 rather than reading past it.
  if (!_upgradeCost || _upgradeCost->cost.empty()) return 0;
  return _upgradeCost->GetCost(level);
}
