/*
 * Moves the game's state between the live scene and a JSON save file. Saving runs from Gather,
 * which copies state out of the scene's objects into _gameData, through ToText to the SaveKeeper
 * that writes the file. Loading runs the other way: the keeper hands the file's text to ReadText,
 * which checks it and fills read_, and Apply then pushes that into the scene. BeginScene has to
 * run before the first Save, because it sets the flag that stops start values from replacing a
 * game not yet loaded.
 */
#include "game/bootstrap/GameSave.h"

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
#include "game/core/SaveFields.h"
#include "game/core/TuningReader.h"
#include "game/land/LandBuySlot.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/tuning/DataSettings.h"

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {

// --- writing: keys in declaration order --------------------------------------

ojson CurrencyJson(const Currency::CurrencyData& d) { return ojson{{"amount", d.amount}, {"max", d.max}}; }

// The type is stored as its enum number, and ReadAttribute insists on the same number, so
// renumbering the enum makes older saves unreadable.
ojson AttributeJson(const Truck::TruckAttribute& a) {
  return ojson{{"type", static_cast<int>(a.type)}, {"_attributeValue", a._attributeValue}, {"_level", a._level}};
}

// The loop variable is a real bool, not the proxy object that vector<bool> hands out, so the list
// holds plain true and false values.
ojson BoolList(const std::vector<bool>& flags) {
  ojson list = ojson::array();
  for (bool b : flags) list.push_back(b);
  return list;
}

// --- reading: every key, every type, every range -----------------------------

using SaveError = SaveFields::Error;
using SaveFields::Need;
using SaveFields::NeedBools;
using SaveFields::NeedInt;
using SaveFields::NeedList;

// Checks shape and number type only. How the amount and the cap relate to other values is checked
// by CheckTogether once everything has been read.
Currency::CurrencyData ReadCurrency(const nlohmann::json& j, const char* key) {
  const nlohmann::json& c = Need(j, key, "");
  if (!c.is_object())
    throw SaveError(std::string("\"") + key + "\" must be an object, but is " + engine::DescribeJson(c));
  Currency::CurrencyData d;
  d.amount = NeedInt(c, "amount", key);
  d.max = NeedInt(c, "max", key);
  return d;
}

// Reads one truck attribute and holds it against its tuning row. Level and value must agree: if
// the row gives 20 at the saved level and the file says 25, the save is refused. Changing a row's
// numbers therefore also decides which existing saves can still be read.
Truck::TruckAttribute ReadAttribute(const nlohmann::json& truck, const char* key, Truck::TruckAttributeType type,
                                    const DataSettings::UpgradeCost& row) {
  std::string where = std::string("truckData.") + key;
  const nlohmann::json& a = Need(truck, key, "truckData");
  if (!a.is_object()) throw SaveError("\"" + where + "\" must be an object, but is " + engine::DescribeJson(a));
  // Lowest and highest are both the expected type, so just that one number passes and two swapped
  // attributes are noticed.
  int t = NeedInt(a, "type", where, static_cast<int>(type), static_cast<int>(type));
  // A capacity must be at least 1, while the other attributes may be 0.
  int value = NeedInt(a, "_attributeValue", where, type == Truck::TruckAttributeType::Capacity ? 1 : 0);
  // The upper bound is kept at 1 or more, so level 1 stays valid even for a row whose maxLevel is
  // 0.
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
  // An amount equal to the cap is allowed.
  if (d.coin.amount > d.coin.max)
    throw SaveError(fmt::format("\"coin.amount\" is {}, above \"coin.max\" ({})", d.coin.amount, d.coin.max));
  // This value has already been matched to the tuning by ReadAttribute. With a capacity of 30, a
  // wood or rock cap of 40 is refused, and so is one of 20.
  const int capacity = d.truckData.capacity.GetValue();
  for (const auto& [name, load] : {std::pair{"wood", &d.wood}, std::pair{"rock", &d.rock}})
    if (load->max != capacity)
      throw SaveError(fmt::format("\"{}.max\" is {}, but the truck's capacity is {}", name, load->max, capacity));
}

}  // namespace

// --- text form -----------------------------------------------------------------

std::string GameSave::ToText(const GameData& d) {
  // The ordered JSON type keeps keys in the order they are added, so equal data gives equal text.
  // The key names must match those ReadText asks for: a key renamed on one side makes new saves
  // unreadable.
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

// Works in three stages: parse the text, read the fields with their ranges, then ask the objects
// in the scene whether they can take the values. It stops at the first problem and describes it in
// whyNot.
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
  // GameManager::OnCreate puts this tuning in force, so a save is judged by the values the running
  // scene uses.
  const DataSettings& tuning = DataSettings::InForce();
  GameData d;
  try {
    d.coin = ReadCurrency(j, "coin");
    d.wood = ReadCurrency(j, "wood");
    d.rock = ReadCurrency(j, "rock");

    const nlohmann::json& shop = NeedList(j, "upgradeShopDatas", "");
    for (size_t i = 0; i < shop.size(); ++i) {
      UpgradeShopUI::UpgradeShopData row;
      // Just the lower bound is checked here. With a shop in the scene, the level must later equal
      // that of its truck attribute, which ReadAttribute has limited to the row's highest level.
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
    // Stays inside the try block because it reports a mismatch by throwing SaveError, and it needs
    // all the currencies and the truck to be read already.
    CheckTogether(d);
  } catch (const SaveError& e) {
    whyNot = e.what();
    return false;
  }

  // What this scene can take: list lengths and values its owners can produce.
  std::string why;
  // Each owner is asked only if it exists in the scene. Without an UnlockTruck, for example, its
  // list of flags is accepted at any length, so the same text can pass in one scene and be refused
  // in another.
  if (UpgradeShopManager* shop = UpgradeShopManager::Instance()) {
    if (!shop->IsValidShopItemDatas(d.upgradeShopDatas, why)) {
      whyNot = "\"upgradeShopDatas\": " + why;
      return false;
    }
    // A row and its truck attribute rise together, one level per purchase.
    for (size_t i = 0; i < shop->_upgradeShopItems.size(); ++i) {
      // Stays null for a type outside the four cases, and the comparison below is then skipped.
      // Indexing the saved rows by i relies on the check above having matched the list to the
      // shop's items.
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
      // A shop row at level 3 with its attribute at level 2 is refused, since the shop would show
      // a purchase the truck does not have.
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
  // The caller's data is touched only here, so a refused save leaves it unchanged.
  out = std::move(d);
  return true;
}

// --- saving ----------------------------------------------------------------------

fs::path GameSave::SavePath() { return engine::DataFolder::File(kFileName); }
fs::path GameSave::BackupPath() { return engine::DataFolder::File(kBackupName); }

SaveKeeper& GameSave::Keeper() {
  // Created on first use. The callback holds this object's address and fills read_, which is where
  // Load finds the data after the keeper has accepted a text.
  if (!keeper_)
    keeper_ = std::make_unique<SaveKeeper>(
        kFileName, "save file", [this](std::string_view text, std::string& why) { return ReadText(text, read_, why); });
  return *keeper_;
}

void GameSave::BeginScene() {
  Keeper().CheckFolder();
  // Passing an error code keeps exists from throwing; a path that cannot be examined counts as
  // having no file, and then nothing is pending.
  std::error_code ec;
  // The file is loaded with or without the key-value entry.
  loadPending_ = !SavePath().empty() && fs::exists(SavePath(), ec);
}

// Copies from whatever owners the scene has. A part whose owner is absent keeps the value
// _gameData already held, so it is still written to the file.
bool GameSave::Gather() {
  if (coin) {
    // Sets both amount and cap; the amount is then replaced below, so these two steps cannot be
    // swapped.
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

// Ends early in three cases: saving is switched off, a load is still pending, or the file could
// not be written.
void GameSave::Save() {
  if (!IsSavingEnabled()) {
    engine::Log::Warning("Saving is off: the game is not saved");
    return;
  }
  if (loadPending_) {
    // Writing now would replace the saved game with the start values.
    engine::Log::Warning("Save skipped: the saved game has not been loaded yet");
    return;
  }
  Gather();
  // The key-value entry is set only after the file has been written, so a failed write does not
  // announce a save.
  if (!SaveIntoJson()) return;
  // The store rewrites its file (two syncs) on any write, even of the same value:
  // once the entry says 1 there is nothing new to tell it.
  if (!engine::KeyValueStore::Has(kSaveKey) || engine::KeyValueStore::GetInt(kSaveKey) != 1)
    engine::KeyValueStore::SetInt(kSaveKey, 1);
  engine::KeyValueStore::SaveIfChanged();
  engine::Log::Notice("Save succeeds!");
}

bool GameSave::SaveIntoJson() {
  // An empty path means there is nowhere to write, and Save then stops without touching the
  // key-value store.
  if (SavePath().empty()) return false;
  return Keeper().Write(ToText(_gameData));
}

// --- loading ----------------------------------------------------------------------

bool GameSave::Apply(const GameData& data) {
  // Nothing is checked from here on, so the data must have passed ReadText in this same scene.
  // Owners that are absent are skipped, as in Gather.
  if (Truck* truck = Truck::Instance()) truck->SetTruckData(data.truckData);
  if (LandManager* land = LandManager::Instance())
    land->SetLandDatas(data.currentTier, data.landDatas, data.landIncrementCount);
  if (TruckTutorial* tut = TruckTutorial::Instance()) tut->SetTutorialData(data.tutorialData);
  if (UpgradeShopManager* shop = UpgradeShopManager::Instance()) shop->SetShopItemDatas(data.upgradeShopDatas);
  if (UnlockTruck* unlock = UnlockTruck::Instance()) {
    unlock->SetData(data.unlockCostItems);
    unlock->SetUnlockState(data.unlockTruckState);
  }
  // The currencies follow the truck, land and shop, so the saved amounts and caps stand even if
  // one of those setters changed them.
  if (coin) coin->SetData(data.coin);
  if (wood) wood->SetData(data.wood);
  if (rock) rock->SetData(data.rock);
  // Refreshed last, when the truck already holds its saved attributes.
  if (WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance()) spawner->Refresh();
  return true;
}

void GameSave::Load() {
  engine::Log::Info("Start Load Save!");
  // Cleared before anything can return, so Save may write from now on whether or not a file was
  // found or accepted.
  loadPending_ = false;
  saveFile = SavePath().string();
  std::error_code ec;
  if (saveFile.empty() || !fs::exists(saveFile, ec)) return;
  // The entry only says that a save exists, and the file says so better: a lost or
  // damaged settings file must not cost the game.
  if (!engine::KeyValueStore::Has(kSaveKey))
    engine::Log::Warningf("The key-value entry \"{}\" is missing; '{}' is loaded all the same", kSaveKey, saveFile);
  // Runs ReadText through the callback set in Keeper. With an outcome other than the two tested
  // below, read_ is not applied and the scene keeps the start values from GameManager.
  const SaveKeeper::Outcome outcome = Keeper().Load();
  if (outcome == SaveKeeper::Outcome::Loaded || outcome == SaveKeeper::Outcome::Restored) {
    Apply(read_);
    engine::Log::Info("Load Succeeds!");
  }
}

// Sets the three currencies that Gather reads and Apply writes. Both skip a null one, so a
// currency left unset would drop out of saving and loading without a message from either.
void from_json(const nlohmann::json& j, GameSave& s) {
  TuningReader r(j, TuningReader::FileOf(s.GetPath()));
  // Accepts only a pointer that is not null; the text passed with it names what was expected.
  auto isSet = [](Currency* const& c) { return c != nullptr; };
  r.Read<Currency*>("coin", s.coin, nullptr, isSet, "the path of a currency");
  r.Read<Currency*>("wood", s.wood, nullptr, isSet, "the path of a currency");
  r.Read<Currency*>("rock", s.rock, nullptr, isSet, "the path of a currency");
}
