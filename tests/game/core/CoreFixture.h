#pragma once
// Common ground of the core tests: a fresh data folder and key-value store per
// test, the game's own data assets, and a quiet log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/BuildInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/AnalyticManager.h"
#include "game/core/AnalyticsJournal.h"

namespace core_test {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are; a file that cannot be opened yields an empty string.
inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteAll(const fs::path& p, const std::string& text) {
  // ofstream does not create folders. The stream is a temporary, so the text is flushed and the
  // file closed when the statement ends.
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Files in `folder` whose name starts with `prefix`.
inline std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  return out;
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dataDir =
        fs::temp_directory_path() / ("islehaul-core-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    engine::KeyValueStore::ResetForTests(dataDir / "prefs.json");
    UseAssets(GAME_ASSETS_DIR);
    engine::Log::SetPrinting(false);
    wasDevelopment = engine::BuildInfo::IsDevelopment();
    AnalyticsJournal::ResetForTests();
    AnalyticManager::SetServiceFactory(nullptr);
  }
  void TearDown() override {
    engine::BuildInfo::SetDevelopment(wasDevelopment);
    engine::Time::SetTimeScale(1.0f);
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
    AnalyticManager::SetServiceFactory(nullptr);
    std::error_code ec;
    fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dataDir, ec);
  }
  static void UseAssets(const fs::path& root) {
    engine::AssetStore::SetRoot(root);
    engine::AssetStore::ResetForTests();
  }
  // The game's assets with DistinctSettings.json as the tuning file: every value in
  // it differs from its field's default, its safe value and every other value.
  void UseDistinctSettings() {
    fs::path root = dataDir / "assets";
    fs::remove_all(root);
    fs::copy(GAME_ASSETS_DIR, root, fs::copy_options::recursive);
    fs::copy_file(fs::path(TEST_ASSETS_DIR) / "DistinctSettings.json", root / "DataSettings.json",
                  fs::copy_options::overwrite_existing);
    UseAssets(root);
  }

  fs::path dataDir;
  bool wasDevelopment = false;
};

}  // namespace core_test
