/*
 * Watches the truck scene and feeds the state report. On creation it registers named report
 * sections, whose callbacks look the game's singletons up again when they run, and it fetches the
 * three currencies. Each frame it adds to the play time and compares the wallet with the frame
 * before to spot a sale; a slower check compares land and upgrades with a stored baseline to stamp
 * milestones. The totals are static and so outlast a single component, while the baselines belong
 * to the instance.
 */
#include "scenes/truck/TruckSceneState.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/land/LandManager.h"
#include "game/progression/TruckTutorial.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UnlockTruckItem.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodWorker.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/SceneReport.h"

namespace islehaul::truck {

// Static totals carry on when a new component is created; ResetTally is what starts them afresh. A
// time of -1 means "not yet", so 0.0 remains a valid stamp.
int TruckSceneState::coinsEarned = 0;
int TruckSceneState::sales = 0;
int TruckSceneState::logWarnings = 0;
int TruckSceneState::logErrors = 0;
double TruckSceneState::playSeconds = 0.0;
double TruckSceneState::firstSaleAt = -1.0;
double TruckSceneState::firstTileAt = -1.0;
double TruckSceneState::firstUpgradeAt = -1.0;
double TruckSceneState::tierOpenedAt[6] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};

namespace {

nlohmann::ordered_json Attribute(const Truck::TruckAttribute& a) {
  return {{"value", a.GetValue()}, {"level", a.GetLevel()}};
}

// Levels bought above the first, over the four shop rows.
int UpgradesBought() {
  // Rows start at level 1, so levels 1, 3, 2 and 1 give 0 + 2 + 1 + 0 = 3. Without a shop manager
  // the count is 0.
  int n = 0;
  if (const UpgradeShopManager* s = UpgradeShopManager::Instance())
    for (const auto& item : s->_upgradeShopItems)
      if (item.upgradeShopItem) n += item.upgradeShopItem->_level - 1;
  return n;
}

// A milestone that has not happened is reported as null, so a reader can't mistake -1 for a time.
nlohmann::ordered_json At(double t) { return t < 0.0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(t); }

void SetSections() {
  using nlohmann::ordered_json;
  engine::StateReport::Set("scene", [] { return ordered_json(engine::World::Current().GetActiveScene().GetName()); });
  engine::StateReport::Set("time", [] { return ordered_json(engine::Time::GetTimeAsDouble()); });
  engine::StateReport::Set("currencies", [] { return CurrenciesReport(); });
  engine::StateReport::Set("truck", [] {
    ordered_json j = ordered_json::object();
    Truck* t = Truck::Instance();
    if (!t) return j;
    j["moveSpeed"] = Attribute(t->_moveSpeed);
    j["capacity"] = Attribute(t->_capacity);
    j["workerAmount"] = Attribute(t->_worker);
    j["tool"] = Attribute(t->_tool);
    int workers = 0;
    // Handles that test false are skipped, so this can be lower than the size of the list.
    for (const auto& w : t->GetWorkers())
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
  engine::StateReport::Set("tutorialFinished", [] {
    const TruckTutorial* t = TruckTutorial::Instance();
    return ordered_json(t && t->IsAllTutorialsRun());
  });
  engine::StateReport::Set("unlockTruckState", [] {
    const UnlockTruck* u = UnlockTruck::Instance();
    return ordered_json(u ? u->unlockTruckState : 0);
  });
  engine::StateReport::Set("unlockRowsDone", [] {
    int done = 0;
    if (const UnlockTruck* u = UnlockTruck::Instance())
      for (const auto& row : u->_unlockCostItems) done += row && row->isCompleted;
    return ordered_json(done);
  });
  // A missing row is written as 0 instead of being left out, which keeps the later rows at their
  // positions in the array.
  engine::StateReport::Set("upgradeLevels", [] {
    ordered_json j = ordered_json::array();
    if (const UpgradeShopManager* s = UpgradeShopManager::Instance())
      for (const auto& item : s->_upgradeShopItems)
        j.push_back(item.upgradeShopItem ? item.upgradeShopItem->_level : 0);
    return j;
  });
  engine::StateReport::Set("play", [] {
    // 90 coins in 45 seconds is 0.75 minutes, so 120 coins per minute. The check on minutes avoids
    // dividing by zero before the first frame.
    const double minutes = TruckSceneState::playSeconds / 60.0;
    return ordered_json{{"seconds", TruckSceneState::playSeconds},
                        {"sales", TruckSceneState::sales},
                        {"coinsEarned", TruckSceneState::coinsEarned},
                        {"coinsPerMinute", minutes > 0.0 ? TruckSceneState::coinsEarned / minutes : 0.0}};
  });
  engine::StateReport::Set("milestones", [] {
    ordered_json tiers = ordered_json::object();
    for (int k = 1; k < 6; ++k) tiers[std::to_string(k)] = At(TruckSceneState::tierOpenedAt[k]);
    return ordered_json{{"firstSale", At(TruckSceneState::firstSaleAt)},
                        {"firstTile", At(TruckSceneState::firstTileAt)},
                        {"firstUpgrade", At(TruckSceneState::firstUpgradeAt)},
                        {"tierCompleted", tiers}};
  });
  engine::StateReport::Set("log", [] {
    TruckSceneState::CountLog();
    return LogReport();
  });
}

}  // namespace

void TruckSceneState::OnCreate() {
  SetSections();
  // Without the database the pointers stay null; OnFrame then reads the amounts as 0 and counts no
  // sale.
  if (CurrencyDB* db = CurrencyDB::Instance()) {
    coin_ = db->GetCurrencyByID(currency_ids::Coin);
    wood_ = db->GetCurrencyByID(currency_ids::Wood);
    rock_ = db->GetCurrencyByID(currency_ids::Rock);
  }
}

// Overwrites the counters with the report's totals instead of adding to them, so calling it
// repeatedly counts nothing twice.
void TruckSceneState::CountLog() {
  const nlohmann::ordered_json counts = LogReport();
  logWarnings = counts["warnings"].get<int>();
  logErrors = counts["errors"].get<int>();
}

void TruckSceneState::OnFrame() {
  // Advanced before anything is stamped, so a milestone's time includes the current frame.
  playSeconds += engine::Time::GetDeltaTime();
  CountLog();
  // A sale empties the load and pays coins within the same frame.
  const int coins = coin_ ? coin_->Amount() : 0;
  const int load = (wood_ ? wood_->Amount() : 0) + (rock_ ? rock_->Amount() : 0);
  // Going from 40 coins and a load of 6 to 55 coins and a load of 0 is one sale worth 15. Coins
  // that rise while some load remains are not counted. lastCoins_ is -1 on the first frame, so the
  // opening balance is never taken for income.
  if (lastCoins_ >= 0 && coins > lastCoins_ && lastLoad_ > 0 && load == 0) {
    coinsEarned += coins - lastCoins_;
    ++sales;
    if (firstSaleAt < 0.0) firstSaleAt = playSeconds;
  }
  lastCoins_ = coins;
  lastLoad_ = load;
  // Milestones count only what happens while playing, not what a save restores:
  // the first frames after the load only set the baseline. A quarter second is
  // close enough for them, and the land's count walks every tile.
  sceneSeconds_ += engine::Time::GetDeltaTime();
  // Sales need every frame and so are handled above this return; only the milestone checks below
  // may be skipped.
  if (sceneSeconds_ < nextMilestoneCheck_) return;
  nextMilestoneCheck_ = sceneSeconds_ + 0.25;
  if (const LandManager* lands = LandManager::Instance()) {
    const int tiles = lands->UnlockedCount(), tier = lands->GetCurrentTier();
    if (lastTiles_ >= 0 && tiles > lastTiles_ && firstTileAt < 0.0) firstTileAt = playSeconds;
    // A jump from tier 1 to tier 3 stamps both 2 and 3 with the same time. The k < 6 bound keeps
    // the index inside the array.
    if (lastTier_ >= 0 && tier > lastTier_)
      for (int k = lastTier_ + 1; k <= tier && k < 6; ++k)
        if (tierOpenedAt[k] < 0.0) tierOpenedAt[k] = playSeconds;
    // The baseline stays at -1 until restored_ is set, which blocks the comparisons above. As
    // restored_ is set at the end of a check, the next check stores the first baseline and the one
    // after it is the first that can stamp.
    if (restored_) lastTiles_ = tiles, lastTier_ = tier;
  }
  const int upgrades = UpgradesBought();
  if (lastUpgrades_ >= 0 && upgrades > lastUpgrades_ && firstUpgradeAt < 0.0) firstUpgradeAt = playSeconds;
  if (restored_) lastUpgrades_ = upgrades;
  // The save is read 0.15 s into the scene; from then on changes are the player's.
  if (sceneSeconds_ > 0.3) restored_ = true;
}

// Picks up whatever was logged after the last frame's count.
void TruckSceneState::OnDestroy() { CountLog(); }

// The log report is reset along with the counters: they are copies of it, so zeroing them alone
// would last only until the next CountLog.
void TruckSceneState::ResetTally() {
  ResetLogReport();
  coinsEarned = sales = logWarnings = logErrors = 0;
  playSeconds = 0.0;
  firstSaleAt = firstTileAt = firstUpgradeAt = -1.0;
  for (double& t : tierOpenedAt) t = -1.0;
}

}  // namespace islehaul::truck
