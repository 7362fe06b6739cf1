/*
 * Finds tutorials by a linear search through the list read from JSON.
 */
#include "game/modes/sheep/TutorialDB.h"

#include "engine/assets/AssetFields.h"

namespace Fenceway::GameTutorial {

Tutorial* TutorialDB::GetTutorialByID(std::string_view id) const {
  // Empty references in the list are skipped, not dereferenced.
  for (const auto& t : _tutorials)
    if (t && t->id == id) return t.Get();
  return nullptr;
}

void from_json(const nlohmann::json& j, TutorialDB& db) { engine::ReadOptionalField(j, "_tutorials", db._tutorials); }

}  // namespace Fenceway::GameTutorial
