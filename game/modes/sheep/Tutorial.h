#pragma once
// One tutorial: its screen template, its text and whether it has been done. The
// done flag lives for the run only; nothing writes it to storage.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TemplateRef.h"
#include "engine/runtime/Signal.h"
#include "game/modes/sheep/BaseTutorial.h"

namespace Fenceway::GameTutorial {

class Tutorial : public engine::DataAsset {
 public:
  static constexpr std::string_view kAssetType = "Tutorial";
  using NoArg = engine::Signal<>;

  NoArg OnTutorialDone;
  engine::TemplateRef<BaseTutorial> tutorialPrefab;  // the screen
  std::string id;
  std::string desc;
  bool isDisplayDesc = true;
  bool isDone = false;

  const std::string& ID() const { return id; }
  const std::string& Desc() const { return desc; }
  bool IsDone() const { return isDone; }
  void OnDone();
  void ResetState() { isDone = false; }
};

void from_json(const nlohmann::json& j, Tutorial& tutorial);

}  // namespace Fenceway::GameTutorial
