#pragma once
// The truck scene's part of the state report (--dump-state and tests): the
// currencies, the truck's attributes and workers, the land, the tutorial and the
// unlock task, plus the coins the factory has paid and the log's warnings and errors.
#include <memory>

#include "engine/scene/Component.h"

class Currency;

namespace islehaul::truck {

class TruckSceneState : public engine::ComponentOf<TruckSceneState> {
 public:
  // Kept over scene loads, so a run's tally survives the truck scene being reloaded.
  static int coinsEarned;
  static int sales;
  static int logWarnings;
  static int logErrors;
  static double playSeconds;  // game time spent in the truck scene
  // Game time (in the truck scene) of the first sale, the first tile, the first
  // upgrade and the opening of each tier after the first; -1 until it happens.
  static double firstSaleAt;
  static double firstTileAt;
  static double firstUpgradeAt;
  static double tierOpenedAt[6];
  // Brings logWarnings and logErrors up to date: every line since the program
  // started (or the last ResetTally), start-up included.
  static void CountLog();
  // Starts the tally afresh (tests running several games in one process).
  static void ResetTally();

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  int lastCoins_ = -1;
  int lastLoad_ = 0;
  int lastTiles_ = -1;
  int lastTier_ = -1;
  int lastUpgrades_ = -1;
  double sceneSeconds_ = 0.0;
  double nextMilestoneCheck_ = 0.0;
  // Data assets: they outlive the scene.
  Currency* coin_ = nullptr;
  Currency* wood_ = nullptr;
  Currency* rock_ = nullptr;
  bool restored_ = false;  // the save has been read
};

}  // namespace islehaul::truck
