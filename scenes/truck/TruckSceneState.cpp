#include "scenes/truck/TruckSceneState.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/Currency.h"
#include "game/core/CurrencyDB.h"
#include "game/land/LandManager.h"
#include "game/progression/TruckTutorial.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodWorker.h"

namespace islehaul::truck {

int TruckSceneState::coinsEarned = 0;
int TruckSceneState::sales = 0;
int TruckSceneState::logWarnings = 0;
int TruckSceneState::logErrors = 0;
double TruckSceneState::playSeconds = 0.0;

namespace {

nlohmann::ordered_json Attribute(const Truck::TruckAttribute& a) {
  return {{"value", a.GetValue()}, {"level", a.GetLevel()}};
}

int LoadAmount() {
  int n = 0;
  if (CurrencyDB* db = CurrencyDB::Instance())
    for (const char* id : {"wood_currency", "rock_currency"})
      if (Currency* c = db->GetCurrencyByID(id)) n += c->Amount();
  return n;
}

int Coins() {
  CurrencyDB* db = CurrencyDB::Instance();
  Currency* c = db ? db->GetCurrencyByID("coin") : nullptr;
  return c ? c->Amount() : 0;
}

void SetSections() {
  using nlohmann::ordered_json;
  engine::StateReport::Set("scene", [] { return ordered_json(engine::World::Current().activeScene().name()); });
  engine::StateReport::Set("time", [] { return ordered_json(engine::Time::timeAsDouble()); });
  engine::StateReport::Set("currencies", [] {
    ordered_json j = ordered_json::object();
    if (const CurrencyDB* db = CurrencyDB::Instance())
      for (const Currency* c : db->_currencys)
        if (c) j[c->ID()] = {{"amount", c->Amount()}, {"max", c->Max()}};
    return j;
  });
  engine::StateReport::Set("truck", [] {
    ordered_json j = ordered_json::object();
    Truck* t = Truck::Instance();
    if (!t) return j;
    j["moveSpeed"] = Attribute(t->_moveSpeed);
    j["capacity"] = Attribute(t->_capacity);
    j["workerAmount"] = Attribute(t->_worker);
    j["tool"] = Attribute(t->_tool);
    int workers = 0;
    for (const auto& w : t->workers())
      if (w) ++workers;
    j["workers"] = workers;
    return j;
  });
  engine::StateReport::Set("land", [] {
    ordered_json j = ordered_json::object();
    if (const LandManager* l = LandManager::Instance()) {
      j["currentTier"] = l->GetCurrentTier();
      j["unlockedCount"] = l->UnlockedCount();
      j["incrementCount"] = l->GetIncrementCount();
    }
    return j;
  });
  engine::StateReport::Set("tutorialPassed", [] {
    const TruckTutorial* t = TruckTutorial::Instance();
    return ordered_json(t ? t->TutorialPass() : 0);
  });
  engine::StateReport::Set("unlockTruckState", [] {
    const UnlockTruck* u = UnlockTruck::Instance();
    return ordered_json(u ? u->unlockTruckState : 0);
  });
  engine::StateReport::Set("upgradeLevels", [] {
    ordered_json j = ordered_json::array();
    if (const UpgradeShopManager* s = UpgradeShopManager::Instance())
      for (const auto& item : s->_upgradeShopItems) j.push_back(item.upgradeShopItem ? item.upgradeShopItem->_level : 0);
    return j;
  });
  engine::StateReport::Set("play", [] {
    const double minutes = TruckSceneState::playSeconds / 60.0;
    return ordered_json{{"seconds", TruckSceneState::playSeconds},
                        {"sales", TruckSceneState::sales},
                        {"coinsEarned", TruckSceneState::coinsEarned},
                        {"coinsPerMinute", minutes > 0.0 ? TruckSceneState::coinsEarned / minutes : 0.0}};
  });
  engine::StateReport::Set("log", [] {
    TruckSceneState::CountLog();
    return ordered_json{{"warnings", TruckSceneState::logWarnings}, {"errors", TruckSceneState::logErrors}};
  });
}

}  // namespace

// Never freed: it must outlive every log line, the last save at exit included.
engine::LogCapture* TruckSceneState::log_ = nullptr;

void TruckSceneState::OnCreate() {
  if (!log_) log_ = new engine::LogCapture();
  SetSections();
}

void TruckSceneState::CountLog() {
  if (!log_) return;
  for (const engine::LogLine& line : log_->lines()) {
    if (line.level == engine::LogLevel::Warning) ++logWarnings;
    if (line.level == engine::LogLevel::Error) ++logErrors;
  }
  log_->Clear();
}

void TruckSceneState::OnFrame() {
  playSeconds += engine::Time::deltaTime();
  CountLog();
  // A sale empties the load and pays coins within the same frame.
  const int coins = Coins(), load = LoadAmount();
  if (lastCoins_ >= 0 && coins > lastCoins_ && lastLoad_ > 0 && load == 0) {
    coinsEarned += coins - lastCoins_;
    ++sales;
  }
  lastCoins_ = coins;
  lastLoad_ = load;
}

void TruckSceneState::OnDestroy() { CountLog(); }

void TruckSceneState::ResetTally() {
  CountLog();
  coinsEarned = sales = logWarnings = logErrors = 0;
  playSeconds = 0.0;
}

}  // namespace islehaul::truck
