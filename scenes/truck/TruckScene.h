#pragma once
// The pieces of the truck scene, built one after another by BuildWoodCollect; each
// returns what the later ones wire to.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"

namespace engine {
class Scene;
class SceneObject;
class Transform;
class Camera;
}  // namespace engine
class Currency;
class FactoryBox;
class HitDetector;
class LandManager;
class Truck;
class WoodCollectorSpawner;
class WoodCapacityUI;
class UnlockTruck;
class UpgradeShopUI;
class TruckTutorial;
class BaseButton;

namespace islehaul::truck {

struct Currencies {
  Currency* coin = nullptr;
  Currency* wood = nullptr;
  Currency* rock = nullptr;
};
Currencies FindCurrencies();

// The dropped pieces, the worker and the rock's burst, under their store paths.
void RegisterTruckTemplates();

struct IslandParts {
  engine::SceneObject* platformGroup = nullptr;
  LandManager* lands = nullptr;
  FactoryBox* factory = nullptr;
  engine::SceneObject* brokenTruck = nullptr;
  engine::SceneObject* tutorialTile = nullptr;  // the first tile the tutorial sends the player to
};
IslandParts BuildIsland(engine::Scene& scene, const Currencies& c);

struct TruckParts {
  engine::SceneObject* object = nullptr;
  Truck* truck = nullptr;
  WoodCollectorSpawner* spawner = nullptr;
};
TruckParts BuildTruck(engine::Scene& scene, const Currencies& c);
engine::Camera& BuildCamera(engine::Scene& scene, const TruckParts& truck);

struct HudParts {
  engine::SceneObject* canvas = nullptr;
  UpgradeShopUI* rows[4] = {nullptr, nullptr, nullptr, nullptr};  // speed, capacity, workers, tool
  UnlockTruck* unlock = nullptr;
  TruckTutorial* tutorial = nullptr;
};
HudParts BuildHud(engine::Scene& scene, const Currencies& c, const IslandParts& island, const TruckParts& truck);

}  // namespace islehaul::truck
