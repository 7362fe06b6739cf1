#pragma once
// The colony's tuning (assets/BeeColony/Tuning.json): where things stand, the
// queen's start values, the shops' levels and the land's prices. Every value has a
// safe default; a bad or missing one is logged and the default kept.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/math/Math.h"
#include "game/tuning/DataSettings.h"

namespace islehaul::bee {

struct SourceSpot {
  std::string kind = "flower";  // flower, plant or rock
  engine::Vec3 position{0.0f};
  int hp = 10;
};
struct EggBoxSpot {
  engine::Vec3 position{0.0f}, gathering{0.0f}, storage{0.0f};
};
struct ShopPlan {
  engine::Vec3 position{0.0f};
  std::string label, boughtLabel = "Upgraded!", maxLabel = "Max level";
  std::vector<int> prices;
};
struct TilePlan {
  engine::Vec3 position{0.0f};
  // Tiles of tier n + 1 go on sale once every tile of tier n is bought.
  int tier = 1;
  std::vector<SourceSpot> reveal;
  // An egg box that comes out with the tile (an offset from its centre); its
  // queen gathers on the tile and unloads at `eggStorage`.
  std::optional<engine::Vec3> eggBox;
  engine::Vec3 eggStorage{-15.5f, 0.0f, -11.5f};
};
struct HintPlan {
  std::string id, text;
  float displayDuration = 0.0f;
  int seq = 0;
};
struct QueenPlan {
  int workerCount = 8;
  int capacity = 30;
  float seekingRadius = 3.5f;
  float spawnSpeed = 0.8f;
  float moveSpeed = 7.0f;
};

class BeeTuning : public engine::DataAsset {
 public:
  static constexpr std::string_view kAssetType = "BeeTuning";
  static constexpr const char* kPath = "BeeColony/Tuning";

  QueenPlan queen;
  int startCoins = 30;
  std::vector<SourceSpot> sources;
  std::vector<EggBoxSpot> eggBoxes;
  engine::Vec3 storageBox{-18.0f, 0.0f, -14.0f};
  int storageMax = 60;
  engine::Vec3 net{9.0f, 0.0f, -4.0f};
  int netMax = 10;
  int netMinions = 3;
  std::vector<engine::Vec3> stalls{{-12, 0, -22}, {-4, 0, -22}, {4, 0, -22}, {12, 0, -22}};
  ShopPlan capacityShop, radiusShop, speedShop;
  std::vector<int> capRate{40, 60, 80};
  std::vector<float> radiusRate{4.5f, 5.5f, 6.5f};
  std::vector<float> spawnSpeedRate{0.6f, 0.45f, 0.3f};
  std::vector<engine::Vec3> plots;
  float plotDuration = 12.0f;
  std::vector<engine::Vec3> generators;
  float generatorDuration = 20.0f;
  std::vector<engine::Vec3> coins;
  std::vector<TilePlan> tiles;
  std::vector<DataSettings::LandCost> landCosts;
  bool tutorialEnabled = true;
  std::vector<HintPlan> hints;

  // The asset, or a copy of the defaults (with a log line) when it cannot be read.
  static BeeTuning Load();
};

void from_json(const nlohmann::json& j, BeeTuning& t);

}  // namespace islehaul::bee
