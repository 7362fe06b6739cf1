#pragma once
// Every number that balances the truck game. Read-only at run time.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ScriptableSingleton.h"

class Currency;

class DataSettings : public ScriptableSingleton<DataSettings> {
 public:
  static constexpr std::string_view kAssetType = "DataSettings";

  // A resource node's tuning (trees and rocks).
  struct Res {
    int maxHp = 0;
    int dropAmount = 0;
    float respawnTime = 0.0f;
  };
  struct WoodRes : Res {};
  struct RockRes : Res {};

  struct Buyable {};
  struct LandCost : Buyable {
    int baseCost = 0;
    int tier = 0;  // informative; tiers take their record by position
    int costIncrement = 0;
  };
  struct UpgradeCost : Buyable {
    int maxLevel = 0;
    std::vector<int> cost;  // price by level; index 0 is never asked for
    int baseValue = 0;      // the attribute at level 1
    int valueIncrement = 0;
    // cost[level], or the last price for a level beyond the table.
    int GetCost(int level) const;
    // The attribute's value at `level`, as the shop raises it from level 1.
    int64_t ValueAt(int level) const;
  };
  struct UnlockCost {
    Currency* requiredCurrency = nullptr;
    int requiredAmount = 0;
  };

  // Upper bounds of the tuning. Within them no price, value or count the game works
  // out from the tuning (a level's value, a tier's price after every tile, a full
  // load's coins) leaves a 32-bit whole number, and a start-up or a load creates a
  // bounded number of objects.
  static constexpr int kMaxAmount = 1'000'000;    // prices, coins, values, hit points
  static constexpr int kMaxLevel = 1000;          // levels of an upgrade row
  static constexpr int kMaxWorkers = 50;          // levels of the worker row: one figure each
  static constexpr int kMaxDrops = 100;           // pieces a node drops at once
  static constexpr float kMaxDistance = 1000.0f;  // speeds and radii
  static constexpr float kMaxSeconds = 86400.0f;  // respawn times

  float truckSpeed = 0.0f;
  float truckRadius = 7.0f;
  int baseWorkerDamage = 20;
  float workerMoveSpeed = 0.0f;
  int initCoin = 10;
  int initWood = 0;
  int coinPerWood = 5;
  int initRock = 0;
  int coinPerRock = 8;
  LandCost land_tier_1;
  LandCost land_tier_2;
  LandCost land_tier_3;
  LandCost land_tier_4;
  LandCost land_tier_5;
  WoodRes woodRes_lvl_1;
  WoodRes woodRes_lvl_2;
  WoodRes stoneRes_lvl_1;
  UpgradeCost moveSpeed;
  UpgradeCost capacity;
  UpgradeCost workerAmount;
  UpgradeCost tool;
  std::vector<UnlockCost> unlockTruckCostItems;

  // Playable values for a tuning file that is missing or unreadable as a whole;
  // a single bad field takes its value from here too.
  static const DataSettings& SafeValues();
  // The asset, or the safe values when the store has none.
  static const DataSettings& InstanceOrSafe();
  // The tuning the running game plays by, the one way the game reads it: the
  // bootstrap's (see SetInForce), else the asset, else the safe values.
  static const DataSettings& InForce();
  // The bootstrap hands in its tuning when created and null when destroyed.
  static void SetInForce(const DataSettings* settings);

 private:
  static inline const DataSettings* s_inForce = nullptr;
};

// The asset file's fields: a missing, mistyped or out-of-range field gets one log
// line naming the file and the field, and its safe value.
void from_json(const nlohmann::json& j, DataSettings& d);
