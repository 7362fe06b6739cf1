// The data-asset reader, fed any file in place of one of the game's assets (the
// asset whose "type" the file names, else a new file beside them), with every
// other real asset around it. What must hold for every input:
// - nothing crashes, throws or trips a sanitizer;
// - the reader leaves the file as it is (assets are never written);
// - a file that is not loaded is named in an error line of the log.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "game/bootstrap/GameSave.h"
#include "game/modes/ant/AntResourceDB.h"
#include "game/modes/sheep/LevelData.h"
#include "game/modes/sheep/Tutorial.h"
#include "game/modes/sheep/TutorialDB.h"
#include "game/tuning/DataSettings.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "scenes/ant/AntColonyTuning.h"
#include "scenes/bee/BeeTuning.h"

namespace {

using fuzz::Check;
namespace fs = fuzz::fs;

struct Assets {
  fs::path root;
  std::map<std::string, fs::path> fileOfType;  // a real file of each type
  std::map<fs::path, std::string> original;    // every real file's bytes
};

const Assets& TheAssets() {
  static const Assets* assets = [] {
    auto* a = new Assets;
    engine::Log::SetPrinting(false);
    a->root = fuzz::ScratchFolder("assets");
    const fs::path real = engine::AssetStore::Root();
    fs::copy(real, a->root, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(a->root)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      std::string text = fuzz::ReadAll(e.path());
      nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
      if (doc.is_object() && doc.contains("type") && doc["type"].is_string())
        a->fileOfType.emplace(doc["type"].get<std::string>(), e.path());
      a->original[e.path()] = std::move(text);
    }
    engine::AssetStore::SetRoot(a->root);
    return a;
  }();
  return *assets;
}

// Loads every asset of every type the game reads; the paths that loaded.
template <class... T>
std::set<std::string> LoadEveryType() {
  std::set<std::string> loaded;
  (
      [&] {
        for (const T* asset : engine::AssetStore::LoadAll<T>()) loaded.insert(asset->GetPath());
      }(),
      ...);
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Assets& a = TheAssets();
  const std::string input(reinterpret_cast<const char*>(data), size);

  fs::path file = a.root / "Fuzzed.json";
  nlohmann::json doc = nlohmann::json::parse(input, nullptr, false);
  if (doc.is_object() && doc.contains("type") && doc["type"].is_string())
    if (auto it = a.fileOfType.find(doc["type"].get<std::string>()); it != a.fileOfType.end()) file = it->second;
  fuzz::WriteAll(file, input);

  engine::AssetStore::ResetForTests();
  std::set<std::string> loaded;
  std::string errors;
  {
    engine::LogCapture log;
    loaded = LoadEveryType<CurrencyDB, Currency, DataSettings, GameSave, AntResourceDB, LevelData,
                           Fenceway::GameTutorial::TutorialDB, Fenceway::GameTutorial::Tutorial,
                           islehaul::ant::AntColonyTuning, islehaul::bee::BeeTuning>();
    for (const engine::LogLine& line : log.GetLines())
      if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
  }

  Check(fuzz::ReadAll(file) == input, "the reader changed the asset file " + file.string());
  // A file of a type nothing reads is left alone; any other that does not load is named.
  const std::string path = file.lexically_relative(a.root).replace_extension().generic_string();
  const bool read = !doc.is_object() || !doc.contains("type") || !doc["type"].is_string() ||
                    a.fileOfType.count(doc["type"].get<std::string>()) > 0;
  if (read && !loaded.count(path))
    Check(errors.find(file.string()) != std::string::npos,
          "asset '" + path + "' is not loaded and no error names its file; errors:\n" + errors);

  auto original = a.original.find(file);
  if (original != a.original.end())
    fuzz::WriteAll(file, original->second);
  else
    fs::remove(file);
  return 0;
}
