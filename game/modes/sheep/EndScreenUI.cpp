/*
 * Fills the end screen's labels from the level number and the flock's size, and pays out the gold
 * whenever the screen is enabled.
 */
#include "game/modes/sheep/EndScreenUI.h"

#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/FormatCount.h"
#include "game/modes/sheep/LevelData.h"
#include "game/wallet/CurrencyManager.h"

namespace {
std::string TextOf(const engine::Ref<engine::TextLabel>& label) { return label ? label->GetText() : std::string(); }
void Write(const engine::Ref<engine::TextLabel>& label, const std::string& format, int n) {
  if (label) label->SetText(FormatCount(format, n));
}
}  // namespace

void EndScreenUI::OnCreate() {
  // The formats must be read before the first write, which replaces their {0} with a number.
  levelText = TextOf(_levelCompleteTmp);
  savedText = TextOf(_saveAmountTmp);
  goldText = TextOf(_goldAmountTmp);
}

void EndScreenUI::OnEnable() { OnShowEndScreen(); }

void EndScreenUI::OnShowEndScreen() {
  const LevelData* data = LevelData::Instance();
  Write(_levelCompleteTmp, levelText, data ? data->currentLevel : 0);
  const AnimalUnitManager* units = AnimalUnitManager::Instance();
  // Counts the sheep still registered, rewarded or not: 7 of them at 10 gold each pay 70.
  const int saved = units ? units->GetCurrentUnitsAmount() : 0;
  Write(_saveAmountTmp, savedText, saved);
  const int gold = saved * _goldPerSavedAmount;
  Write(_goldAmountTmp, goldText, gold);
  if (CurrencyManager* currencies = CurrencyManager::Instance()) currencies->AddMainCurrency(gold);
}
