/*
 * Holds a fixed table of modes and remembers one scene name in the key-value store. Reading and
 * writing both go through Find, so a name outside the table is neither kept nor returned.
 */
#include "game/core/GameModes.h"

#include "engine/storage/KeyValueStore.h"

const std::vector<GameModes::Mode>& GameModes::All() {
  // Built once and never changed, so the pointers Find returns into it stay valid for the rest of
  // the run.
  static const std::vector<Mode> modes = {
      {"WoodCollect", "Truck Island", "Drive, chop and sell, and buy the island tile by tile."},
      {"BeeColony", "Bee Colony", "Fly the queen; her bees gather, hatch helpers and plant."},
      {"AntColony", "Ant Colony", "Slide the hole to the food and grow the colony."},
      {"SheepHerding", "Sheep Herding", "Draw fences to lead the flock past wolves to the pasture."},
  };
  return modes;
}

const GameModes::Mode* GameModes::Find(std::string_view scene) {
  for (const Mode& m : All())
    if (m.scene == scene) return &m;
  return nullptr;
}

std::string GameModes::GetLastPlayed() {
  std::string kept = engine::KeyValueStore::GetString(kLastModeKey);
  return Find(kept) ? kept : std::string(kDefaultScene);
}

void GameModes::SetLastPlayed(std::string_view scene) {
  if (!Find(scene)) return;
  if (engine::KeyValueStore::Has(kLastModeKey) && engine::KeyValueStore::GetString(kLastModeKey) == scene) return;
  engine::KeyValueStore::SetString(kLastModeKey, std::string(scene));
  engine::KeyValueStore::Save();
}
