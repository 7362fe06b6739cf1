/*
 * Watches the herding level through its screens and unit manager, and reduces them to one state
 * word each frame. A change of that word drives the tally, the log and the stored snapshot. The
 * "sheep" report section is live while the scene exists; a decided level leaves its snapshot
 * behind when the scene goes.
 */
#include "scenes/sheep/SheepSceneState.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/scene/World.h"
#include "game/core/Tags.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/FormatCount.h"
#include "game/modes/sheep/GameUIManager.h"
#include "game/modes/sheep/LevelData.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "scenes/SceneReport.h"

namespace islehaul::sheep {

int SheepSceneState::levelsWon = 0;
int SheepSceneState::levelsLost = 0;

namespace {
bool Shown(const engine::Ref<engine::SceneObject>& group) { return group && group->IsActiveSelf(); }
int CurrentLevel() { return LevelData::Instance() ? LevelData::Instance()->currentLevel : 0; }
}  // namespace

// The screens come first: the end screen beats the fail screen, and either one hides that the
// units have started running.
std::string SheepSceneState::State() {
  const GameUIManager* ui = GameUIManager::Instance();
  if (ui && Shown(ui->_endScreenUI)) return "end";
  if (ui && Shown(ui->_failScreenUI)) return "fail";
  const AnimalUnitManager* units = AnimalUnitManager::Instance();
  return units && units->StartedRunning ? "running" : "start";
}

int SheepSceneState::FencePieces() { return static_cast<int>(engine::FindAllWithTag(tags::Fence).size()); }

void SheepSceneState::OnFirstActive() {
  // Every level starts with the scene's wood, whatever the last one left.
  if (currency && currency->woodPanel && currency->woodPanel->_currency) {
    Currency* wood = currency->woodPanel->_currency;
    // The maximum goes first, so it already equals the start amount when that is set.
    wood->SetMax(currency->_initWoodAmount);
    wood->SetAmount(currency->_initWoodAmount);
  }
  const int level = CurrentLevel();
  // The label's own text is the format, so this belongs in a step that runs once.
  if (levelLabel) levelLabel->SetText(FormatCount(levelLabel->GetText(), level));
  if (startTitle) startTitle->SetText(FormatCount(startTitle->GetText(), level));
  engine::StateReport::Set("sheep", [] { return Report(); });
}

nlohmann::ordered_json SheepSceneState::Report() {
  nlohmann::ordered_json j;
  const AnimalUnitManager* units = AnimalUnitManager::Instance();
  j["level"] = CurrentLevel();
  j["state"] = State();
  j["alive"] = units ? units->GetCurrentUnitsAmount() : 0;
  j["rewarded"] = units ? units->_currentRewarded : 0;
  j["fencePieces"] = FencePieces();
  j["currencies"] = CurrenciesReport();
  j["levelsWon"] = levelsWon;
  j["levelsLost"] = levelsLost;
  j["log"] = LogReport();
  return j;
}

void SheepSceneState::OnFrame() {
  const std::string now = State();
  // Only a change gets past here, so a screen that stays up for many frames counts once.
  if (now == last_) return;
  last_ = now;
  const AnimalUnitManager* units = AnimalUnitManager::Instance();
  if (now == "end") {
    ++levelsWon;
    engine::Log::Info(
        fmt::format("Level {} won with {} sheep", CurrentLevel(), units ? units->GetCurrentUnitsAmount() : 0));
  } else if (now == "fail") {
    ++levelsLost;
    engine::Log::Info(fmt::format("Level {} lost", CurrentLevel()));
  }
  // Taken after the tally went up, so the snapshot includes this level. Any other state clears it
  // to null.
  decided_ = now == "end" || now == "fail" ? Report() : nlohmann::ordered_json();
}

void SheepSceneState::OnDestroy() {
  if (decided_.is_null())
    engine::StateReport::Remove("sheep");
  else
    engine::StateReport::Set("sheep", [snapshot = decided_] {
      nlohmann::ordered_json j = snapshot;
      j["log"] = LogReport();  // the log goes on after the level
      return j;
    });
}

}  // namespace islehaul::sheep
