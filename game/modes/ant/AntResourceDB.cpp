/*
 * Draws a random resource template from a list of paths that from_json fills. Empty names are
 * dropped while loading, so a draw cannot land on one from the file.
 */
#include "game/modes/ant/AntResourceDB.h"

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/core/TuningReader.h"

engine::SceneObject* AntResourceDB::GetRandomResource() const {
  if (_resources.empty()) {
    engine::Log::Error("AntResourceDB lists no resource templates; nothing to spawn");
    return nullptr;
  }
  // The upper bound has to stay excluded: with 3 entries the valid indices are 0 to 2.
  const int index = engine::Random::Range(0, static_cast<int>(_resources.size()));
  return engine::AssetStore::LoadTemplate(_resources[static_cast<size_t>(index)]);
}

void from_json(const nlohmann::json& j, AntResourceDB& db) {
  TuningReader r(j, TuningReader::FileOf(db.GetPath()));
  std::vector<std::string> list;
  r.Read<std::vector<std::string>>("_resources", list, {});
  db._resources.clear();
  // The index counts places in the file, not kept entries: for "A", "", "B" the report names
  // _resources[1] and two entries remain.
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].empty())
      db._resources.push_back(list[i]);
    else
      r.Report("_resources[" + std::to_string(i) + "]", "is empty; it is left out");
  }
}
