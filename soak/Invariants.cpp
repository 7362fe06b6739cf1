/*
 * Tests the live game state against rules that should hold at any moment, and takes a snapshot of
 * progress as JSON. Check counts the scene objects, then runs one group of tests for the wallet
 * and one for each game mode; a group returns at once when its main singleton is absent, so the
 * same call works in whichever scene is loaded. Failures are collected as messages and do not stop
 * the later tests, which is why code that follows a failed test must still guard its own pointers
 * and indexes.
 */
#include "soak/Invariants.h"

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "game/land/LandManager.h"
#include "game/modes/ant/AntResource.h"
#include "game/modes/ant/AntResourceManager.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/hud/Tutorials.h"
#include "game/modes/bee/shops/Shop.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/LevelData.h"
#include "game/progression/TruckTutorial.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/trade/CurrencyCollector.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodWorker.h"
#include "game/tuning/DataSettings.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"

namespace islehaul::soak {

namespace {

using Problems = std::vector<std::string>;

// The message is formatted only on failure, but the arguments are evaluated on every call. A
// pointer used in them must therefore be checked before the call, not through `ok`.
template <class... A>
void Expect(Problems& out, bool ok, fmt::format_string<A...> f, A&&... a) {
  if (!ok) out.push_back(fmt::format(f, std::forward<A>(a)...));
}

// A list of handles the game keeps to live objects: one that tests false points at
// an object that is gone.
template <class T>
size_t Dangling(const std::vector<engine::Ref<T>>& list) {
  size_t n = 0;
  // A handle that tests false adds 1, so a list of three with one object gone gives 1.
  for (const auto& r : list) n += !r;
  return n;
}

void CheckCurrencies(Problems& out) {
  const CurrencyDB* db = CurrencyDB::Instance();
  if (!db) return;
  for (const Currency* c : db->_currencys) {
    if (!c) continue;
    // Both ends are allowed: with a maximum of 10, amounts 0 and 10 pass and 11 is reported. The
    // test on Max also catches a negative limit by itself.
    Expect(out, c->Max() >= 0 && c->Amount() >= 0 && c->Amount() <= c->Max(), "currency {}: amount {} outside 0..{}",
           c->ID(), c->Amount(), c->Max());
  }
}

// The shop, land, unlock task and tutorial are tested here too, so none of them is looked at when
// there is no truck.
void CheckTruck(Problems& out) {
  Truck* truck = Truck::Instance();
  if (!truck) return;
  const auto& workers = truck->GetWorkers();
  Expect(out, Dangling(workers) == 0, "truck: {} of its {} workers are gone", Dangling(workers), workers.size());
  // The count is compared with the attribute's level, not its value: level 3 means three workers.
  // Dead handles are part of size(), so they are tested separately above.
  Expect(out, static_cast<int>(workers.size()) == truck->_worker.GetLevel(), "truck: {} workers at worker level {}",
         workers.size(), truck->_worker.GetLevel());
  // Each level bought adds the row's step to the attribute: the value follows from the level.
  const DataSettings& tuning = DataSettings::InForce();
  for (const Truck::TruckAttribute* a : truck->_attributes) {
    // Types other than the first three fall through to the tool row, so a new attribute type needs
    // its own case here.
    const DataSettings::UpgradeCost& row = a->type == Truck::TruckAttributeType::MoveSpeed  ? tuning.moveSpeed
                                           : a->type == Truck::TruckAttributeType::Capacity ? tuning.capacity
                                           : a->type == Truck::TruckAttributeType::Worker   ? tuning.workerAmount
                                                                                            : tuning.tool;
    // With a base of 10 and a step of 5, level 4 should give 10 + 3 * 5 = 25. The level is widened
    // before the multiplication so that the product is not computed in int.
    const long long expected = row.baseValue + static_cast<long long>(a->GetLevel() - 1) * row.valueIncrement;
    // Level 1 is the unbought state, so it stays valid even if the row's maxLevel is 0; std::max
    // provides for that.
    Expect(out, a->GetLevel() >= 1 && a->GetLevel() <= std::max(1, row.maxLevel) && a->GetValue() == expected,
           "truck attribute {}: value {} at level {} (the tuning gives {} there, levels 1..{})",
           static_cast<int>(a->type), a->GetValue(), a->GetLevel(), expected, row.maxLevel);
  }
  // The load's capacity is the truck's.
  for (const Currency* load : {truck->_woodCurrency, truck->_rockCurrency})
    if (load)
      Expect(out, load->Max() == truck->_capacity.GetValue(), "currency {}: max {} but the truck carries {}",
             load->ID(), load->Max(), truck->_capacity.GetValue());
  if (const UpgradeShopManager* shop = UpgradeShopManager::Instance())
    for (const auto& item : shop->_upgradeShopItems) {
      // Reports the missing row; the `if` on the next line is what keeps it from being
      // dereferenced.
      Expect(out, static_cast<bool>(item.upgradeShopItem), "upgrade shop: a row is gone");
      if (const UpgradeShopUI* row = item.upgradeShopItem.Get())
        Expect(out, row->_level >= 1 && row->_level <= row->_maxLevel, "upgrade row {}: level {} outside 1..{}",
               static_cast<int>(item.type), row->_level, row->_maxLevel);
    }
  if (const LandManager* land = LandManager::Instance()) {
    int tiles = 0;
    for (const auto& tier : land->allLands) {
      tiles += static_cast<int>(tier.platforms.size());
      Expect(out, Dangling(tier.platforms) == 0, "land tier {}: {} platforms are gone", tier.tier,
             Dangling(tier.platforms));
    }
    const int tier = land->GetCurrentTier();
    // This only records a bad tier and execution goes on, so the tier is range-checked again
    // before it is used as an index below.
    Expect(out, tier >= 0 && tier <= land->_maxTier, "land: tier {} outside 0..{}", tier, land->_maxTier);
    Expect(out, land->UnlockedCount() >= 0 && land->UnlockedCount() <= tiles, "land: {} tiles bought of {}",
           land->UnlockedCount(), tiles);
    // The tier indexes allLands directly. A tier with no list of its own has nothing to compare
    // with and is skipped.
    if (tier >= 0 && tier < static_cast<int>(land->allLands.size())) {
      const int inTier = static_cast<int>(land->allLands[static_cast<size_t>(tier)].platforms.size());
      // The count may equal the number of tiles: in a tier of four, 0 to 4 pass.
      Expect(out, land->GetIncrementCount() >= 0 && land->GetIncrementCount() <= inTier,
             "land: {} bought in tier {} of its {} tiles", land->GetIncrementCount(), tier, inTier);
    }
  }
  if (const UnlockTruck* unlock = UnlockTruck::Instance()) {
    Expect(out, unlock->unlockTruckState >= 0 && unlock->unlockTruckState <= 2, "unlock task: state {}",
           unlock->unlockTruckState);
    Expect(out, Dangling(unlock->_unlockCostItems) == 0, "unlock task: {} rows are gone",
           Dangling(unlock->_unlockCostItems));
  }
  // Steps passed may equal the number of steps, which is the state once the last one is done.
  if (const TruckTutorial* tut = TruckTutorial::Instance())
    Expect(out, tut->TutorialPass() >= 0 && tut->TutorialPass() <= static_cast<int>(tut->tutorialObjs.size()),
           "tutorial: {} steps passed of {}", tut->TutorialPass(), tut->tutorialObjs.size());
}

// Shared by the player's queen and the worker queens, which both come in as BaseWorker; `who`
// tells them apart in the messages.
void CheckQueen(Problems& out, const BaseWorker& w, const char* who) {
  Expect(out, w.currentResAmount >= 0 && w.currentResAmount <= w.resAmountCapacity, "{}: load {} outside 0..{}", who,
         w.currentResAmount, w.resAmountCapacity);
  Expect(out, w.currentWorkerCount >= 0 && w.currentWorkerCount <= w.workerCount, "{}: {} bees in hand of {}", who,
         w.currentWorkerCount, w.workerCount);
  Expect(out, Dangling(w.bees) == 0, "{}: {} of its bees out are gone", who, Dangling(w.bees));
}

void CheckBee(Problems& out) {
  const PlayerController* queen = PlayerController::Instance();
  if (!queen) return;
  CheckQueen(out, *queen, "queen");
  if (const CurrencyCollector* wallet = queen->GetCurrencyCollector())
    Expect(out,
           wallet->SeedAmount() >= 0 && wallet->PollenAmount() >= 0 && wallet->RockAmount() >= 0 &&
               wallet->MetalAmount() >= 0 && wallet->CoinAmount() >= 0,
           "queen's wallet: a negative amount (seed {}, pollen {}, rock {}, metal {}, coin {})", wallet->SeedAmount(),
           wallet->PollenAmount(), wallet->RockAmount(), wallet->MetalAmount(), wallet->CoinAmount());
  // Reached only when there is a player queen, as are the shops below.
  for (const Worker* w : engine::FindComponents<Worker>()) CheckQueen(out, *w, "worker queen");
  for (const Shop* shop : engine::FindComponents<Shop>(true)) {
    // _currentItemIndex counts levels bought, so with three items the value 3 is valid and means
    // sold out. It can't be used as an index without a check.
    Expect(out, shop->_currentItemIndex >= 0 && shop->_currentItemIndex <= static_cast<int>(shop->_shopItems.size()),
           "shop {}: {} levels bought of {}", shop->GetSceneObject().GetName(), shop->_currentItemIndex,
           shop->_shopItems.size());
    Expect(out, Dangling(shop->_shopItems) == 0, "shop {}: {} levels are gone", shop->GetSceneObject().GetName(),
           Dangling(shop->_shopItems));
  }
}

void CheckAnt(Problems& out) {
  const HoleSpawner* hole = HoleSpawner::Instance();
  if (!hole) return;
  Expect(out, Dangling(hole->_workers) == 0, "hole: {} of its {} ants are gone", Dangling(hole->_workers),
         hole->_workers.size());
  // The in-range list keeps a used-up heap's handle until the next heap enters (a
  // destroyed collider reports no exit); it is not counted, so it is no fault.
  if (const AntResourceManager* food = AntResourceManager::Instance()) {
    // Counts dead handles for the whole list first; the loop after it skips them and tests the
    // health of the live heaps.
    Expect(out, Dangling(food->_resources) == 0, "food: {} of {} listed heaps are gone", Dangling(food->_resources),
           food->_resources.size());
    for (const auto& r : food->_resources)
      if (r)
        Expect(out, r->Health() >= 0 && r->Health() <= r->_maxHealth, "food heap: {} units outside 0..{}", r->Health(),
               r->_maxHealth);
  }
}

void CheckSheep(Problems& out) {
  const AnimalUnitManager* flock = AnimalUnitManager::Instance();
  if (!flock) return;
  Expect(out, Dangling(flock->animalUnits) == 0, "flock: {} of its {} sheep are gone", Dangling(flock->animalUnits),
         flock->animalUnits.size());
  // Only a lower bound is tested; no upper limit is applied to the rewarded count.
  Expect(out, flock->_currentRewarded >= 0, "flock: {} sheep rewarded", flock->_currentRewarded);
  if (const LevelData* levels = LevelData::Instance())
    Expect(out, levels->currentLevel >= 1, "levels: current level {}", levels->currentLevel);
}

}  // namespace

std::vector<std::string> Invariants::Check() {
  Problems out;
  size_t objects = 0;
  engine::World::Current().ForEachObject([&](engine::SceneObject&) { ++objects; });
  // Raised before the limit is tested, so the peak also covers a count that fails. It is a member
  // and keeps the highest count over repeated calls.
  peakObjects_ = std::max(peakObjects_, objects);
  // Exactly kObjectLimit objects still pass.
  Expect(out, objects <= kObjectLimit, "{} scene objects, more than {}", objects, kObjectLimit);
  CheckCurrencies(out);
  CheckTruck(out);
  CheckBee(out);
  CheckAnt(out);
  CheckSheep(out);
  return out;
}

// Builds the snapshot from whatever is loaded: a part whose singleton is absent leaves its key out
// instead of writing a default. Keys stay in the order they are inserted, so equal states give
// equal text.
nlohmann::ordered_json Invariants::Persisted() {
  using nlohmann::ordered_json;
  ordered_json j = ordered_json::object();
  if (Truck* truck = Truck::Instance()) {
    ordered_json currencies = ordered_json::object();
    if (const CurrencyDB* db = CurrencyDB::Instance())
      for (const char* id : {currency_ids::Coin, currency_ids::Wood, currency_ids::Rock})
        if (const Currency* c = db->GetCurrencyByID(id)) currencies[id] = {c->Amount(), c->Max()};
    j["currencies"] = currencies;
    ordered_json attributes = ordered_json::array();
    // Each entry is a [value, level] pair identified only by its position, so reordering
    // _attributes changes the snapshot.
    for (const Truck::TruckAttribute* a : truck->_attributes) attributes.push_back({a->GetValue(), a->GetLevel()});
    j["truck"] = attributes;
    j["workers"] = truck->GetWorkers().size();
    if (const LandManager* land = LandManager::Instance())
      j["land"] = {land->GetCurrentTier(), land->UnlockedCount(), land->GetIncrementCount()};
    if (const TruckTutorial* tut = TruckTutorial::Instance()) j["tutorialPassed"] = tut->TutorialPass();
    if (const UnlockTruck* unlock = UnlockTruck::Instance()) {
      ordered_json rows = ordered_json::array();
      // A row that is gone is written as false and still takes its place, so the later rows don't
      // shift.
      for (const auto& row : unlock->_unlockCostItems) rows.push_back(row && row->isCompleted);
      j["unlock"] = {{"state", unlock->unlockTruckState}, {"rows", rows}};
    }
    if (const UpgradeShopManager* shop = UpgradeShopManager::Instance()) {
      // 0 marks a missing row; it can't be confused with a valid level, since those start at 1.
      ordered_json levels = ordered_json::array();
      for (const auto& item : shop->_upgradeShopItems)
        levels.push_back(item.upgradeShopItem ? item.upgradeShopItem->_level : 0);
      j["upgradeLevels"] = levels;
    }
  }
  // Read from the key-value store, not from a live object, so it shows what has been stored; 0 is
  // used when the key is absent. It is added only when there is a player queen.
  if (PlayerController::Instance()) j["tutorialIndex"] = engine::KeyValueStore::GetInt(Tutorials::kIndexKey, 0);
  return j;
}

}  // namespace islehaul::soak
