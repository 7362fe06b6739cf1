#pragma once
// The truck game's save: gathers the currencies, the truck, the land, the tutorial,
// the upgrade shop and the unlock task into one record, writes it as one line of
// JSON to "SaveData.json" in the data folder, and pushes it back at load.
//
// A file that cannot be read back whole (bad JSON, a missing key, a wrong type,
// lists that do not fit the scene, values the game cannot produce) is applied not
// at all: it is moved aside as "SaveData.damaged-<time>.json" and the backup of the
// previous save ("SaveData.backup.json") is tried instead. The backup is only ever
// made from a file that loads, so it is always the last save that loaded.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SaveKeeper.h"
#include "game/core/ScriptableSingleton.h"
#include "game/land/LandManager.h"
#include "game/progression/TruckTutorial.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/Truck.h"
#include "game/wallet/Currency.h"

class GameSave : public ScriptableSingleton<GameSave> {
 public:
  static constexpr std::string_view kAssetType = "GameSave";
  static constexpr const char* kFileName = "SaveData.json";
  static constexpr const char* kBackupName = "SaveData.backup.json";
  static constexpr const char* kSaveKey = "Save";

  struct GameData {
    Currency::CurrencyData coin;
    Currency::CurrencyData wood;
    Currency::CurrencyData rock;
    std::vector<UpgradeShopUI::UpgradeShopData> upgradeShopDatas;
    Truck::TruckData truckData;
    int currentTier = 0;
    std::vector<LandManager::LandTier::LandData> landDatas;
    int landIncrementCount = 0;
    TruckTutorial::TutorialData tutorialData;
    UnlockTruck::UnlockTruckData unlockCostItems;
    int unlockTruckState = 0;
  };

  GameData _gameData;
  Currency* coin = nullptr;
  Currency* wood = nullptr;
  Currency* rock = nullptr;
  std::string saveFile;

  // Gather, write, mark, log.
  void Save();
  // Writes _gameData (the previous file is kept as the backup). False when not written.
  bool SaveIntoJson();
  // Reads the file and restores every owner, or nothing at all.
  void Load();

  // The file text of a record: keys in declaration order, no white space.
  static std::string ToText(const GameData& data);
  // Reads and checks a record: against the tuning always, and against the live
  // scene's owners where they exist (so it also runs without a scene). False with
  // a one-line reason; never throws.
  static bool ReadText(std::string_view text, GameData& out, std::string& whyNot);

  // Start of a truck scene: tests the data folder once (a folder that cannot be
  // written is said once, and saving stays off), and holds saves back until the
  // scene's load has run, so an early quit cannot overwrite the saved game.
  void BeginScene();
  bool IsSavingEnabled() const { return !keeper_ || keeper_->IsSavingEnabled(); }

  static std::filesystem::path SavePath();
  static std::filesystem::path BackupPath();

 private:
  bool Gather();
  bool Apply(const GameData& data);
  SaveKeeper& Keeper();

  std::unique_ptr<SaveKeeper> keeper_;
  bool loadPending_ = false;
  GameData read_;  // what the keeper's reader last accepted
};

void from_json(const nlohmann::json& j, GameSave& s);
