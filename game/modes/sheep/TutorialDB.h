#pragma once
// Every tutorial of the herding mode, found by id.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ScriptableSingleton.h"
#include "game/modes/sheep/Tutorial.h"

namespace Fenceway::GameTutorial {

class TutorialDB : public ScriptableSingleton<TutorialDB> {
 public:
  static constexpr std::string_view kAssetType = "TutorialDB";

  std::vector<engine::Ref<Tutorial>> _tutorials;

  // The first tutorial whose id equals `id` exactly, or null.
  Tutorial* GetTutorialByID(std::string_view id) const;
};

void from_json(const nlohmann::json& j, TutorialDB& db);

}  // namespace Fenceway::GameTutorial
