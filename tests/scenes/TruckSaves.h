#pragma once
// A fresh truck game's save file with the tutorial done, as the game writes it; scene
// tests merge the start they need into it and write it into their data folder.
#include <nlohmann/json.hpp>

namespace truck_saves {

inline nlohmann::json FreshSave() {
  return nlohmann::json::parse(R"({
    "coin": {"amount": 10, "max": 999999}, "wood": {"amount": 0, "max": 8}, "rock": {"amount": 0, "max": 8},
    "upgradeShopDatas": [{"level": 1}, {"level": 1}, {"level": 1}, {"level": 1}],
    "truckData": {"moveSpeed": {"type": 0, "_attributeValue": 100, "_level": 1},
                  "capacity": {"type": 1, "_attributeValue": 8, "_level": 1},
                  "workerAmount": {"type": 2, "_attributeValue": 1, "_level": 1},
                  "tool": {"type": 3, "_attributeValue": 1, "_level": 1}},
    "currentTier": 0,
    "landDatas": [{"UnlockedLand": [false, false, false, false], "currentPrice": 30},
                  {"UnlockedLand": [false, false, false, false], "currentPrice": 120},
                  {"UnlockedLand": [false, false, false, false], "currentPrice": 300},
                  {"UnlockedLand": [false, false, false, false], "currentPrice": 700},
                  {"UnlockedLand": [false, false, false, false, false], "currentPrice": 1500}],
    "landIncrementCount": 0, "tutorialData": {"tutorialPassed": 3},
    "unlockCostItems": {"unlockCostItems": [false, false, false]}, "unlockTruckState": 0})");
}

}  // namespace truck_saves
