#pragma once
// The templates new ant-mode resources are drawn from, named by template path
// ("Ant/Resource/Apple"); each template carries an AntResource.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/ScriptableSingleton.h"

class AntResourceDB : public ScriptableSingleton<AntResourceDB> {
 public:
  static constexpr std::string_view kAssetType = "AntResourceDB";

  std::vector<std::string> _resources;

  // A uniformly drawn entry's template; null with a log line when the list is
  // empty or the entry names no registered template.
  engine::SceneObject* GetRandomResource() const;
};

void from_json(const nlohmann::json& j, AntResourceDB& db);
