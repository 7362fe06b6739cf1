#pragma once
// The truck scene's part of the state report (--dump-state and tests): the
// currencies, the truck's attributes and workers, the land, the tutorial and the
// unlock task, plus the coins the factory has paid (the run's tally) and the log's
// warnings and errors.
#include <memory>

#include "engine/scene/Component.h"

class Currency;

namespace islehaul::truck {

// What the truck scene tallies over a run: kept by the App, so that it survives the
// truck scene being reloaded and a new App starts it afresh.
struct TruckRunTally {
  int coinsEarned = 0;
  int sales = 0;
  double playSeconds = 0.0;  // game time spent in the truck scene
  // Game time (in the truck scene) of the first sale, the first tile, the first
  // upgrade and the opening of each tier after the first; -1 until it happens.
  double firstSaleAt = -1.0;
  double firstTileAt = -1.0;
  double firstUpgradeAt = -1.0;
  double tierOpenedAt[6] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
};

class TruckSceneState : public engine::ComponentOf<TruckSceneState> {
 public:
  // The running App's tally.
  static TruckRunTally& Tally();

 protected:
  void OnCreate() override;
  void OnFrame() override;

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
