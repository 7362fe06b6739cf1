#pragma once
// Level and tutorial entries name their template by store path ("Sheep/Level3").
// The one place such a path becomes the template's root; null (with the store's
// log line) when nothing is registered under it.
#include <string_view>

#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneObject.h"

inline engine::SceneObject* ResolveTemplate(std::string_view path) {
  if (path.empty()) return nullptr;
  return engine::AssetStore::LoadTemplate(path);
}
