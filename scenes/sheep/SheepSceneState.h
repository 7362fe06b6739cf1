#pragma once
// The herding scene's own bookkeeping: wood for each level, the HUD's level
// line, and the "sheep" section of the state report with the run's tally of
// levels won and lost (kept across the scene loads between levels).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"
#include "game/modes/sheep/GameCurrency.h"

namespace islehaul::sheep {

// Levels won and lost over a run, kept by the App across the loads between levels.
struct SheepRunTally {
  int levelsWon = 0;
  int levelsLost = 0;
};

class SheepSceneState : public engine::ComponentOf<SheepSceneState> {
 public:
  engine::Ref<GameCurrency> currency;         // its start amount of wood is handed out
  engine::Ref<engine::TextLabel> levelLabel;  // "Level {0}"
  engine::Ref<engine::TextLabel> startTitle;  // "Level {0}"

  // "start", "running", "end" or "fail".
  static std::string State();
  static int FencePieces();
  // The running App's tally.
  static SheepRunTally& Tally();
  // The "sheep" section as it stands now.
  static nlohmann::ordered_json Report();

 protected:
  void OnFirstActive() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  std::string last_ = "start";
  // The report when the level was decided: what the loading scene between two
  // levels still reports, so a dump taken there says how the last level went.
  nlohmann::ordered_json decided_;
};

}  // namespace islehaul::sheep
