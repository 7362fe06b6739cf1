/*
 * Turns the state of the scene's owners into JSON on disk and back again. Save gathers the record,
 * and SaveIntoJson deals with the existing file through KeepBackup before it writes the new one.
 * Load tries the main file and, if that is damaged, the backup; ReadText must accept a whole
 * record before Apply touches an owner. BeginScene has to come before Load, since it sets
 * loadPending_, which makes Save refuse until Load clears it. lastGoodText_ holds the text last
 * loaded or written and spares KeepBackup a second parse.
 */
#include "game/core/GameSave.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/runtime/JsonInput.h"
#include "engine/runtime/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/DataSettings.h"
#include "game/core/TuningReader.h"
#include "game/land/LandBuySlot.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/truck/WoodCollectorSpawner.h"

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {

// --- writing: keys in declaration order --------------------------------------

ojson CurrencyJson(const Currency::CurrencyData& d) { return ojson{{"amount", d.amount}, {"max", d.max}}; }

// The type is stored as its enum number, and ReadAttribute accepts only the number that belongs to
// the slot. Renumbering TruckAttributeType would therefore make existing saves unreadable.
ojson AttributeJson(const Truck::TruckAttribute& a) {
  return ojson{{"type", static_cast<int>(a.type)}, {"_attributeValue", a._attributeValue}, {"_level", a._level}};
}

ojson BoolList(const std::vector<bool>& flags) {
  ojson list = ojson::array();
  for (bool b : flags) list.push_back(b);
  return list;
}

// --- reading: every key, every type, every range -----------------------------

struct SaveError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Builds the path shown in error messages: "truckData.capacity" and "_level" give
// "truckData.capacity._level", and an empty `where` gives the key alone.
std::string Name(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

// The result refers into `j`, so the parsed document must outlive it. ReadText tests the root
// itself first, so `where` is never empty when the object test here fails.
const nlohmann::json& Need(const nlohmann::json& j, const char* key, const std::string& where) {
  if (!j.is_object()) throw SaveError("\"" + where + "\" must be an object");
  auto it = j.find(key);
  if (it == j.end()) throw SaveError("\"" + Name(where, key) + "\" is missing");
  return *it;
}

// Both bounds are allowed values: ReadAttribute passes the same number as low and high to demand
// exactly one. With the defaults a negative number is refused.
int NeedInt(const nlohmann::json& j, const char* key, const std::string& where, int low = 0,
            int high = std::numeric_limits<int>::max()) {
  int n = 0;
  if (std::string problem = engine::ReadJsonWhole(Need(j, key, where), n, low, high); !problem.empty())
    throw SaveError("\"" + Name(where, key) + "\" " + problem);
  return n;
}

std::vector<bool> NeedBools(const nlohmann::json& j, const char* key, const std::string& where) {
  const nlohmann::json& v = Need(j, key, where);
  std::string name = Name(where, key);
  if (!v.is_array()) throw SaveError("\"" + name + "\" must be a list, but is " + engine::DescribeJson(v));
  std::vector<bool> out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    // Tested before get<bool>, because the JSON library's own type error is not a SaveError and
    // would get past the catch in ReadText.
    if (!v[i].is_boolean())
      throw SaveError("\"" + name + "[" + std::to_string(i) + "]\" must be true or false, but is " +
                      engine::DescribeJson(v[i]));
    out.push_back(v[i].get<bool>());
  }
  return out;
}

const nlohmann::json& NeedList(const nlohmann::json& j, const char* key, const std::string& where) {
  const nlohmann::json& v = Need(j, key, where);
  if (!v.is_array()) throw SaveError("\"" + Name(where, key) + "\" must be a list, but is " + engine::DescribeJson(v));
  return v;
}

// Checks each number by itself. How amount and max relate is left to CheckTogether, which needs
// the truck's capacity and so runs once the whole record is read.
Currency::CurrencyData ReadCurrency(const nlohmann::json& j, const char* key) {
  const nlohmann::json& c = Need(j, key, "");
  if (!c.is_object())
    throw SaveError(std::string("\"") + key + "\" must be an object, but is " + engine::DescribeJson(c));
  Currency::CurrencyData d;
  d.amount = NeedInt(c, "amount", key);
  d.max = NeedInt(c, "max", key);
  return d;
}

// Reads one attribute and holds it to its tuning row. If the row gives 20 at level 3, a file with
// 21 at level 3 is refused. Changing a row's values therefore also refuses saves made with the old
// ones.
Truck::TruckAttribute ReadAttribute(const nlohmann::json& truck, const char* key, Truck::TruckAttributeType type,
                                    const DataSettings::UpgradeCost& row) {
  std::string where = std::string("truckData.") + key;
  const nlohmann::json& a = Need(truck, key, "truckData");
  if (!a.is_object()) throw SaveError("\"" + where + "\" must be an object, but is " + engine::DescribeJson(a));
  int t = NeedInt(a, "type", where, static_cast<int>(type), static_cast<int>(type));
  int value = NeedInt(a, "_attributeValue", where, type == Truck::TruckAttributeType::Capacity ? 1 : 0);
  // The max keeps the range from being empty: with a row maximum of 0, level 1 can still be read.
  int level = NeedInt(a, "_level", where, 1, std::max(1, row.maxLevel));
  // The shop raises a value by the row's step per level from its base: no other
  // value can be saved at that level.
  if (value != row.ValueAt(level))
    throw SaveError(fmt::format("\"{}._attributeValue\" is {}, but at level {} the tuning gives {}", where, value,
                                level, row.ValueAt(level)));
  return Truck::TruckAttribute(static_cast<Truck::TruckAttributeType>(t), value, level);
}

// What the game keeps in step, whatever the scene: the coins within their cap,
// the loads' cap equal to the truck's capacity.
void CheckTogether(const GameSave::GameData& d) {
  if (d.coin.amount > d.coin.max)
    throw SaveError(fmt::format("\"coin.amount\" is {}, above \"coin.max\" ({})", d.coin.amount, d.coin.max));
  // The capacity comes from the record itself, not from the live truck, which may still hold its
  // start values while a file is being checked. With a capacity of 30, a wood.max of 25 is
  // refused.
  const int capacity = d.truckData.capacity.GetValue();
  for (const auto& [name, load] : {std::pair{"wood", &d.wood}, std::pair{"rock", &d.rock}})
    if (load->max != capacity)
      throw SaveError(fmt::format("\"{}.max\" is {}, but the truck's capacity is {}", name, load->max, capacity));
}

}  // namespace

// --- text form -----------------------------------------------------------------

std::string GameSave::ToText(const GameData& d) {
  // The order of these statements is the key order in the file. ReadText demands every key written
  // here, so a key added to both makes files written before it fail as missing.
  ojson j;
  j["coin"] = CurrencyJson(d.coin);
  j["wood"] = CurrencyJson(d.wood);
  j["rock"] = CurrencyJson(d.rock);
  ojson shop = ojson::array();
  for (const auto& row : d.upgradeShopDatas) shop.push_back(ojson{{"level", row.level}});
  j["upgradeShopDatas"] = std::move(shop);
  j["truckData"] = ojson{{"moveSpeed", AttributeJson(d.truckData.moveSpeed)},
                         {"capacity", AttributeJson(d.truckData.capacity)},
                         {"workerAmount", AttributeJson(d.truckData.workerAmount)},
                         {"tool", AttributeJson(d.truckData.tool)}};
  j["currentTier"] = d.currentTier;
  ojson lands = ojson::array();
  for (const auto& land : d.landDatas)
    lands.push_back(ojson{{"UnlockedLand", BoolList(land.UnlockedLand)}, {"currentPrice", land.currentPrice}});
  j["landDatas"] = std::move(lands);
  j["landIncrementCount"] = d.landIncrementCount;
  j["tutorialData"] = ojson{{"tutorialPassed", d.tutorialData.tutorialPassed}};
  j["unlockCostItems"] = ojson{{"unlockCostItems", BoolList(d.unlockCostItems.unlockCostItems)}};
  j["unlockTruckState"] = d.unlockTruckState;
  return j.dump();
}

// Works in two stages: first the text alone, where the helpers throw SaveError, then the owners
// present in the scene, which answer with a reason. The record is built in a local and moved to
// `out` at the very end, so a refused text leaves the caller's record as it was.
bool GameSave::ReadText(std::string_view text, GameData& out, std::string& whyNot) {
  nlohmann::json j;
  std::string error;
  if (!engine::ParseJson(text, j, error)) {
    whyNot = "it is " + error;
    return false;
  }
  if (!j.is_object()) {
    whyNot = "it is not a JSON object";
    return false;
  }
  const DataSettings& tuning = DataSettings::InstanceOrSafe();
  GameData d;
  try {
    d.coin = ReadCurrency(j, "coin");
    d.wood = ReadCurrency(j, "wood");
    d.rock = ReadCurrency(j, "rock");

    const nlohmann::json& shop = NeedList(j, "upgradeShopDatas", "");
    for (size_t i = 0; i < shop.size(); ++i) {
      UpgradeShopUI::UpgradeShopData row;
      row.level = NeedInt(shop[i], "level", "upgradeShopDatas[" + std::to_string(i) + "]", 1);
      d.upgradeShopDatas.push_back(row);
    }

    const nlohmann::json& truck = Need(j, "truckData", "");
    if (!truck.is_object()) throw SaveError("\"truckData\" must be an object, but is " + engine::DescribeJson(truck));
    using T = Truck::TruckAttributeType;
    d.truckData.moveSpeed = ReadAttribute(truck, "moveSpeed", T::MoveSpeed, tuning.moveSpeed);
    d.truckData.capacity = ReadAttribute(truck, "capacity", T::Capacity, tuning.capacity);
    d.truckData.workerAmount = ReadAttribute(truck, "workerAmount", T::Worker, tuning.workerAmount);
    d.truckData.tool = ReadAttribute(truck, "tool", T::Tool, tuning.tool);

    // Only a negative tier is refused here. The upper limit depends on the scene's land, so the
    // number goes to CheckLandDatas below together with the lists.
    d.currentTier = NeedInt(j, "currentTier", "");
    const nlohmann::json& lands = NeedList(j, "landDatas", "");
    for (size_t i = 0; i < lands.size(); ++i) {
      std::string where = "landDatas[" + std::to_string(i) + "]";
      LandManager::LandTier::LandData land;
      land.UnlockedLand = NeedBools(lands[i], "UnlockedLand", where);
      land.currentPrice = NeedInt(lands[i], "currentPrice", where);
      d.landDatas.push_back(std::move(land));
    }
    d.landIncrementCount = NeedInt(j, "landIncrementCount", "");

    const nlohmann::json& tut = Need(j, "tutorialData", "");
    d.tutorialData.tutorialPassed = NeedInt(tut, "tutorialPassed", "tutorialData");
    const nlohmann::json& unlock = Need(j, "unlockCostItems", "");
    d.unlockCostItems.unlockCostItems = NeedBools(unlock, "unlockCostItems", "unlockCostItems");
    d.unlockTruckState = NeedInt(j, "unlockTruckState", "", 0, 2);
    CheckTogether(d);
  } catch (const SaveError& e) {
    whyNot = e.what();
    return false;
  }

  // What this scene can take: list lengths and values its owners can produce.
  std::string why;
  if (UpgradeShopManager* shop = UpgradeShopManager::Instance()) {
    // Must come before the loop below, which indexes the file's rows by the live shop's item count
    // and so relies on a list of another length having been refused.
    if (!shop->IsValidShopItemDatas(d.upgradeShopDatas, why)) {
      whyNot = "\"upgradeShopDatas\": " + why;
      return false;
    }
    // A row and its truck attribute rise together, one level per purchase.
    for (size_t i = 0; i < shop->_upgradeShopItems.size(); ++i) {
      const Truck::TruckAttribute* a = nullptr;
      switch (shop->_upgradeShopItems[i].type) {
        case Truck::TruckAttributeType::MoveSpeed:
          a = &d.truckData.moveSpeed;
          break;
        case Truck::TruckAttributeType::Capacity:
          a = &d.truckData.capacity;
          break;
        case Truck::TruckAttributeType::Worker:
          a = &d.truckData.workerAmount;
          break;
        case Truck::TruckAttributeType::Tool:
          a = &d.truckData.tool;
          break;
      }
      // A Capacity row at level 4 beside a capacity attribute at level 3 is refused. For a type
      // outside the switch `a` stays null and the row is not compared.
      if (a && a->GetLevel() != d.upgradeShopDatas[i].level) {
        whyNot = fmt::format("\"upgradeShopDatas[{}].level\" is {}, but its truck attribute is at level {}", i,
                             d.upgradeShopDatas[i].level, a->GetLevel());
        return false;
      }
    }
  }
  if (LandManager* land = LandManager::Instance()) {
    if (!land->CheckLandDatas(d.currentTier, d.landDatas, d.landIncrementCount, &why)) {
      whyNot = "\"landDatas\": " + why;
      return false;
    }
  }
  if (TruckTutorial* tut = TruckTutorial::Instance()) {
    if (!tut->IsValidTutorialData(d.tutorialData, why)) {
      whyNot = "\"tutorialData\": " + why;
      return false;
    }
  }
  if (UnlockTruck* unlock = UnlockTruck::Instance()) {
    if (!unlock->IsValidUnlockData(d.unlockCostItems, d.unlockTruckState, why)) {
      whyNot = "\"unlockCostItems\": " + why;
      return false;
    }
  }
  out = std::move(d);
  return true;
}

// --- saving ----------------------------------------------------------------------

fs::path GameSave::SavePath() { return engine::DataFolder::File(kFileName); }
fs::path GameSave::BackupPath() { return engine::DataFolder::File(kBackupName); }

void GameSave::BeginScene() {
  if (!folderChecked_) {
    folderChecked_ = true;
    const std::string problem = engine::DataFolder::WriteProblem();
    if (!problem.empty()) {
      savingEnabled_ = false;
      engine::Log::Warningf("Saving is off: the data folder '{}' cannot be written ({})",
                            engine::DataFolder::Location().string(), problem);
    }
    // Writes cut short by a kill or a power cut leave their temporary files.
    if (!SavePath().empty()) {
      engine::RemoveLeftoverTemporaries(SavePath());
      engine::RemoveLeftoverTemporaries(BackupPath());
    }
  }
  // The overload with an error code reports a file system failure as "does not exist" instead of
  // throwing. On a first run there is no file, so nothing is pending and Save works at once.
  std::error_code ec;
  // The file is loaded with or without the key-value entry.
  loadPending_ = !SavePath().empty() && fs::exists(SavePath(), ec);
}

// Refreshes only the parts whose owner exists; the others keep what _gameData already held.
bool GameSave::Gather() {
  if (coin) {
    // The whole struct is copied first because it also brings max; the amount is then replaced. In
    // the other order the copy would wipe out the coins added from the tiles. The sum has to stay
    // within max, or CheckTogether refuses the file at the next load.
    _gameData.coin = coin->GetCurrencyData();
    // Coins paid into a tile not yet bought are the player's: the file has no place for
    // a partial payment and the next start prices every tile in full again.
    _gameData.coin.amount = coin->AmountPlus(LandBuySlot::CoinsHeldByUnboughtTiles());
  }
  if (wood) _gameData.wood = wood->GetCurrencyData();
  if (rock) _gameData.rock = rock->GetCurrencyData();
  if (UpgradeShopManager* shop = UpgradeShopManager::Instance()) _gameData.upgradeShopDatas = shop->GetShopItemDatas();
  if (Truck* truck = Truck::Instance()) _gameData.truckData = truck->GetTruckData();
  LandManager* land = LandManager::Instance();
  if (land) {
    _gameData.currentTier = land->GetCurrentTier();
    _gameData.landDatas = land->GetLandDatas();
  }
  if (TruckTutorial* tut = TruckTutorial::Instance()) _gameData.tutorialData = tut->tutorialData;
  UnlockTruck* unlock = UnlockTruck::Instance();
  if (unlock) _gameData.unlockCostItems = unlock->GetUnlockData();
  if (land) _gameData.landIncrementCount = land->GetIncrementCount();
  if (unlock) _gameData.unlockTruckState = unlock->unlockTruckState;
  return true;
}

void GameSave::Save() {
  if (!savingEnabled_) {
    engine::Log::Warning("Saving is off: the game is not saved");
    return;
  }
  if (loadPending_) {
    // Writing now would replace the saved game with the start values.
    engine::Log::Warning("Save skipped: the saved game has not been loaded yet");
    return;
  }
  // SaveIntoJson writes _gameData as it stands, so the record must be gathered first. If the write
  // fails, the key-value entry is left alone and no success is logged.
  Gather();
  if (!SaveIntoJson()) return;
  // The store rewrites its file (two syncs) on any write, even of the same value:
  // once the entry says 1 there is nothing new to tell it.
  if (!engine::KeyValueStore::Has(kSaveKey) || engine::KeyValueStore::GetInt(kSaveKey) != 1)
    engine::KeyValueStore::SetInt(kSaveKey, 1);
  engine::KeyValueStore::SaveIfChanged();
  engine::Log::Notice("Save succeeds!");
}

// Runs while the previous file is still in place and ends in one of three ways: no file, nothing
// to do; a file that loads is copied to the backup; one that does not is moved aside and the
// backup is left untouched.
void GameSave::KeepBackup() {
  const fs::path main = SavePath();
  engine::ReadResult read = engine::ReadFile(main);
  if (read.status == engine::ReadStatus::Missing) return;
  // Only a file that loads may become the backup; one that does not is kept aside,
  // as it is not ours to overwrite.
  GameData unused;
  std::string why = read ? std::string() : "it cannot be read (" + read.error + ")";
  // Text equal to what was last loaded or written needs no new parse. The empty test matters
  // before the first load or save: without it a zero-length file would equal the still empty
  // lastGoodText_ and replace the backup.
  if (read && ((!lastGoodText_.empty() && read.bytes == lastGoodText_) || ReadText(read.bytes, unused, why))) {
    // A failed copy is only logged, and the new save is still written.
    if (engine::WriteResult kept = engine::KeepCopy(main, BackupPath()); !kept)
      engine::Log::Warningf("The previous save could not be kept as '{}': {}", BackupPath().string(), kept.error);
    return;
  }
  // The file is moved by the MoveAside call among the arguments, so this statement does more than
  // log; removing it would leave the file to be overwritten by the coming write.
  engine::Log::Errorf("The save file '{}' does not load ({}); {}; the backup stays as it is", main.string(), why,
                      MoveAside(main));
}

bool GameSave::SaveIntoJson() {
  fs::path path = SavePath();
  if (path.empty()) return false;
  // Has to come before the write, which replaces the very file that is to be copied.
  KeepBackup();
  std::string text = ToText(_gameData);
  // The atomic write logs its own failure.
  if (!engine::WriteFileAtomic(path, text)) return false;
  // Set only once the write has succeeded, so that it matches the file on disk.
  lastGoodText_ = std::move(text);
  return true;
}

// --- loading ----------------------------------------------------------------------

std::string GameSave::MoveAside(const fs::path& path) {
  // Returns part of a sentence for the caller's log line, whether or not the move worked.
  std::string error;
  fs::path aside = engine::MoveAside(path, error);
  if (aside.empty()) return "it could not be moved aside (" + error + ") and is left where it is";
  return "it is kept as '" + aside.filename().string() + "'";
}

// Tries one file. Missing and Damaged are kept apart because only Damaged sends Load on to the
// backup; an unreadable file counts as damaged too.
GameSave::FileOutcome GameSave::LoadFile(const fs::path& path, bool isBackup) {
  engine::ReadResult read = engine::ReadFile(path);
  if (read.status == engine::ReadStatus::Missing) return FileOutcome::Missing;
  GameData data;
  std::string why;
  if (!read) why = "it cannot be read (" + read.error + ")";
  if (read && ReadText(read.bytes, data, why)) {
    Apply(data);
    // After a load from the backup this is the backup's text. The main file has normally been
    // moved aside by then, so the next save finds none to copy and the backup survives it.
    lastGoodText_ = std::move(read.bytes);
    return FileOutcome::Applied;
  }
  // As in KeepBackup, the move happens while the arguments of this log call are evaluated.
  engine::Log::Errorf("{} '{}' is not loaded: {}; {}; {}", isBackup ? "The backup save" : "The save file",
                      path.string(), why, MoveAside(path), isBackup ? "the game starts afresh" : "the backup is tried");
  return FileOutcome::Damaged;
}

// Expects a record that ReadText has accepted and checks nothing again. The currencies follow the
// truck, land and shop, so the file's amounts stand over anything those setters change, and the
// spawner is refreshed when all loaded values are in place.
bool GameSave::Apply(const GameData& data) {
  if (Truck* truck = Truck::Instance()) truck->SetTruckData(data.truckData);
  if (LandManager* land = LandManager::Instance())
    land->SetLandDatas(data.currentTier, data.landDatas, data.landIncrementCount);
  if (TruckTutorial* tut = TruckTutorial::Instance()) tut->SetTutorialData(data.tutorialData);
  if (UpgradeShopManager* shop = UpgradeShopManager::Instance()) shop->SetShopItemDatas(data.upgradeShopDatas);
  if (UnlockTruck* unlock = UnlockTruck::Instance()) {
    unlock->SetData(data.unlockCostItems);
    unlock->SetUnlockState(data.unlockTruckState);
  }
  if (coin) coin->SetData(data.coin);
  if (wood) wood->SetData(data.wood);
  if (rock) rock->SetData(data.rock);
  if (WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance()) spawner->Refresh();
  return true;
}

void GameSave::Load() {
  engine::Log::Info("Start Load Save!");
  // Cleared before the early return below, so saves are released however the load ends, even when
  // there is no file or both files are damaged.
  loadPending_ = false;
  saveFile = SavePath().string();
  std::error_code ec;
  if (saveFile.empty() || !fs::exists(saveFile, ec)) return;
  // The entry only says that a save exists, and the file says so better: a lost or
  // damaged settings file must not cost the game.
  if (!engine::KeyValueStore::Has(kSaveKey))
    engine::Log::Warningf("The key-value entry \"{}\" is missing; '{}' is loaded all the same", kSaveKey, saveFile);
  FileOutcome outcome = LoadFile(saveFile, false);
  // A missing main file has already returned above, so the backup stands in only for a damaged
  // one. If neither is applied, the owners keep their start values.
  if (outcome == FileOutcome::Damaged) {
    outcome = LoadFile(BackupPath(), true);
    if (outcome == FileOutcome::Missing) engine::Log::Warning("There is no backup save; the game starts afresh");
  }
  if (outcome == FileOutcome::Applied) engine::Log::Info("Load Succeeds!");
}

// Fills in the currencies that Gather and Apply work on, each given as a path. isSet holds only
// for a currency that was found; both methods skip a pointer that is still null.
void from_json(const nlohmann::json& j, GameSave& s) {
  TuningReader r(j, TuningReader::FileOf(s.GetPath()));
  auto isSet = [](Currency* const& c) { return c != nullptr; };
  r.Read<Currency*>("coin", s.coin, nullptr, isSet, "the path of a currency");
  r.Read<Currency*>("wood", s.wood, nullptr, isSet, "the path of a currency");
  r.Read<Currency*>("rock", s.rock, nullptr, isSet, "the path of a currency");
}
