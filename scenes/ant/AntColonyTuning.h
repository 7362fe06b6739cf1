#pragma once
// The ant colony scene's numbers: the hole, the workers, the field of food around
// the hole, the store and its prices, and the kinds of food. Read from
// assets/Ant/AntColonyTuning.json; a bad field is logged and takes its safe value.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/math/Color.h"

namespace islehaul::ant {

class AntColonyTuning : public engine::DataAsset {
 public:
  static constexpr std::string_view kAssetType = "AntColonyTuning";
  static constexpr const char* kPath = "Ant/AntColonyTuning";
  // Upper bounds of the tuning: each start-up worker is an agent on the ground, and
  // prices and health stay far from the edge of a 32-bit whole number.
  static constexpr int kMaxStartWorkers = 100;
  static constexpr int kMaxResourceCount = 500;
  static constexpr int kMaxAmount = 1'000'000;
  static constexpr int kMaxHealth = 10'000;
  static constexpr size_t kMaxKinds = 100;  // each is a template

  struct Hole {
    float moveSpeed = 6.0f;
    float rimSize = 1.4f;
    float houseRadius = 2.0f;  // trigger volume; reaches past the rim
    float detectRange = 9.0f;  // radius of the resource range
    float rotationSpeed = 8.0f;
    float groundHalfSize = 95.0f;  // the hole stays on the ground
  } hole;
  struct Workers {
    int start = 3;
    float speed = 4.5f;
    float acceleration = 40.0f;
    float pickupDuration = 0.6f;
    float stoppingDistance = 0.1f;
    float maxIdleTimer = 2.0f;
  } workers;
  struct Field {
    int minResourceCount = 18;
    float spawnInner = 4.0f;
    float spawnOuter = 26.0f;
    float minResourceDist = 3.2f;
  } field;
  struct Store {
    std::string currency = "Ant/Currency/Food";
    int startCapacity = 20;
    int workerPrice = 10;
    int capacityPrice = 15;
    int capacityStep = 10;
    float capacityStepRate = 0.5f;
    float showDuration = 2.5f;
  } store;
  // One kind of food: its template is "Ant/Resource/<name>".
  struct Kind {
    std::string name;
    int health = 8;
    float size = 1.5f;         // width of the heap
    float emptyScale = 0.45f;  // scale of the last unit
  };
  std::vector<Kind> kinds;

  // The asset, or the built-in values (with a log line) when the file is missing.
  static const AntColonyTuning& Get();
};

void from_json(const nlohmann::json& j, AntColonyTuning& t);

}  // namespace islehaul::ant
