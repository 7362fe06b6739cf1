#pragma once
// The colony's templates: the bee, the worker queen ("Workers/QueenWorker"), the
// pickups ("Currency/Coin", "Currency/Seed" and the drops), the floating labels,
// the effects and the flower that gardening grows.
#include "game/core/TemplatePaths.h"

namespace islehaul::bee {

inline constexpr const char* kBeeTemplate = "Bee/WorkerBee";
inline constexpr const char* kWorkerQueenName = "QueenWorker";
inline constexpr const char* kSpawnGoodTemplate = "Bee/SpawnGood";
inline constexpr const char* kSpawnGoldTemplate = "Bee/SpawnGold";
inline constexpr const char* kCoinTemplate = template_paths::Coin;
inline constexpr const char* kSeedTemplate = template_paths::Seed;
inline constexpr const char* kPollenDropTemplate = "Bee/DropPollen";
inline constexpr const char* kRockDropTemplate = "Bee/DropRock";
inline constexpr const char* kMetalDropTemplate = "Bee/DropMetal";
inline constexpr const char* kGardenFlowerTemplate = "Bee/GardenFlower";
inline constexpr const char* kWorkerLabelTemplate = "Bee/WorkerLabel";
inline constexpr const char* kResourceLabelTemplate = "Bee/ResourceLabel";
inline constexpr const char* kStorageLabelTemplate = "Bee/StorageLabel";
inline constexpr const char* kStallLabelTemplate = "Bee/StallLabel";
inline constexpr const char* kShopLabelTemplate = "Bee/ShopLabel";
inline constexpr const char* kPlotLabelTemplate = "Bee/PlotLabel";

// Registers every template once per run.
void RegisterBeeTemplates();

}  // namespace islehaul::bee
