#pragma once
// The herding mode's level list and the number of the level to play (counted
// from 1). It lives for the whole run; nothing writes it to storage.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ScriptableSingleton.h"

class LevelData : public ScriptableSingleton<LevelData> {
 public:
  static constexpr std::string_view kAssetType = "LevelData";

  int currentLevel = 1;
  std::vector<engine::TemplateRef<>> _levels;  // level n is entry n-1

  // More levels asked for than the list holds.
  bool IsCurrentExceedLevels() const;
  // One level on; past the last one, back to level 1.
  void ToNextLevel();
  // The template of `level` (0: the current one); null with a log line when the list has no such level.
  engine::SceneObject* GetLevelPrefab(int level);
  void Reset();
  int LevelCount() const { return static_cast<int>(_levels.size()); }
};

void from_json(const nlohmann::json& j, LevelData& data);
