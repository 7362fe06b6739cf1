#pragma once
// The herding scene's own bookkeeping: wood for each level, the HUD's level
// line, and the "sheep" section of the state report with the run's tally of
// levels won and lost (kept across the scene loads between levels).
#include <string>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"
#include "game/modes/sheep/GameCurrency.h"

namespace islehaul::sheep {

class SheepSceneState : public engine::ComponentOf<SheepSceneState> {
 public:
  engine::Ref<GameCurrency> currency;         // its start amount of wood is handed out
  engine::Ref<engine::TextLabel> levelLabel;  // "Level {0}"
  engine::Ref<engine::TextLabel> startTitle;  // "Level {0}"

  // "start", "running", "end" or "fail".
  static std::string State();
  static int FencePieces();
  static int levelsWon;
  static int levelsLost;

 protected:
  void OnFirstActive() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  std::string last_ = "start";
};

}  // namespace islehaul::sheep
