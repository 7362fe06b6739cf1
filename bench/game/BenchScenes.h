#pragma once
// Readies the real scenes for a bench run.
#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "scenes/Scenes.h"

namespace bench_scenes {

// A quiet log, a fresh data folder at `dir`, the game's assets and every scene
// registered.
inline void Prepare(const std::filesystem::path& dir) {
  engine::Log::SetPrinting(false);
  std::filesystem::remove_all(dir);
  engine::DataFolder::SetOverride(dir);
  engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
  engine::AssetStore::ResetForTests();
  engine::SceneLoader::Instance().Clear();
  islehaul::RegisterScenes();
}

}  // namespace bench_scenes
