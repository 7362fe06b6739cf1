#include "game/modes/sheep/LevelData.h"

#include "engine/assets/AssetFields.h"
#include "engine/runtime/Log.h"

bool LevelData::IsCurrentExceedLevels() const { return LevelCount() < currentLevel; }

void LevelData::ToNextLevel() {
  ++currentLevel;
  if (IsCurrentExceedLevels()) currentLevel = 1;
}

engine::SceneObject* LevelData::GetLevelPrefab(int level) {
  if (level == 0) level = currentLevel;
  // A level number below 1 is as unavailable as one past the end; indexing with
  // either would read outside the list.
  if (IsCurrentExceedLevels() || currentLevel < 1 || level < 1 || level > LevelCount()) {
    if (IsCurrentExceedLevels() || currentLevel < 1) currentLevel = 1;
    engine::Log::Warning(fmt::format("Level {0} is not available in data", level));
    return nullptr;
  }
  return _levels[static_cast<size_t>(level - 1)].Get();
}

void LevelData::Reset() { currentLevel = 1; }

void from_json(const nlohmann::json& j, LevelData& data) {
  engine::ReadOptionalField(j, "currentLevel", data.currentLevel);
  engine::ReadOptionalField(j, "_levels", data._levels);
}
