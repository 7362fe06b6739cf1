/*
 * Runs the sale of the island's tiles tier by tier: it prices and shows the tiles on sale, reacts
 * to each purchase, and saves or restores the result. _currentTier is an index while
 * LandTier::tier counts from 1, so the tier on sale has the number _currentTier + 1. A purchase
 * enters at OnBuyLand, which reprices the tier and, once all its tiles are bought, moves on
 * through UnlockNextTier and UpdateBuyableLand. SetData fills in initPrice, so the tier list has
 * to exist before it runs. The tiles hold the bought state; landData is a copy for saving and
 * loading.
 */
#include "game/land/LandManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/BuildInfo.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/land/AdjecentDetector.h"
#include "game/land/LandBuySlot.h"
#include "game/land/Platform.h"

using Thistlebay::Map::Platform;

namespace {
// The tile and the detector stand on the platform's own scene object.
LandBuySlot* SlotOf(const engine::Ref<Platform>& platform) {
  // Null for a lost platform as well as for one without a tile, so callers need a single check.
  return platform ? platform->GetComponent<LandBuySlot>() : nullptr;
}
AdjecentDetector* DetectorOf(const engine::Ref<Platform>& platform) {
  return platform ? platform->GetComponent<AdjecentDetector>() : nullptr;
}
}  // namespace

// --- tiers ---------------------------------------------------------------------

LandManager::LandTier::LandTier(int landTier, int /*landInitPrice*/) : tier(landTier) {}

void LandManager::LandTier::InitData() {
  // The reset zeroes currentPrice, so the fallback below stores initPrice on every call, and a
  // price raised by AssignTierPrice does not reach the save.
  landData = LandData{};
  // One flag per entry, a lost platform too, so the indices stay aligned.
  for (const auto& platform : platforms) {
    const LandBuySlot* slot = SlotOf(platform);
    landData.UnlockedLand.push_back(slot && slot->isBought);
  }
  if (landData.currentPrice == 0) landData.currentPrice = initPrice;
}

void LandManager::LandTier::AddPlatformTier(Platform* platform) {
  if (!platform) {
    engine::Log::Info("Platform not exists!!!");
    return;
  }
  platforms.emplace_back(platform);
}

void LandManager::LandTier::ToggleLands(int setActive) {
  IsActive = setActive == 0 ? false : setActive == 1 ? true : !IsActive;
  for (const auto& platform : platforms) {
    if (!platform) continue;
    if (IsActive)
      platform->ShowAll();
    else
      platform->HideAll();
  }
}

void LandManager::LandTier::TogggleUnlocked(int isForce) {
  // With 2, the tier flag and each platform flip from their own state, so they stay in step only
  // if they agreed before.
  IsUnlocked = isForce == 1 ? true : isForce == 2 ? !IsUnlocked : false;
  for (const auto& platform : platforms) {
    if (!platform) continue;
    platform->ToggleUnlock(isForce);
    if (IsUnlocked)
      if (LandBuySlot* slot = SlotOf(platform)) slot->AssignLandPrice(initPrice);
  }
}

void LandManager::LandTier::TogglePrice(bool isActive) {
  for (const auto& platform : platforms) {
    if (!platform) continue;
    LandBuySlot* slot = SlotOf(platform);
    if (isActive) {
      // ShowPrice also activates the platform's object and raises its obstacle unless the tile is
      // bought, which is how a tier hidden earlier comes back for sale.
      platform->ShowPrice(false);
      if (slot) slot->AssignLandPrice(initPrice);
    } else {
      platform->HidePrice(false);
    }
    if (slot) slot->isBuyable = isActive;
  }
}

void LandManager::LandTier::ForceHidePrice() {
  for (const auto& platform : platforms)
    if (platform) platform->ForceHidePrice();
}

// --- manager -------------------------------------------------------------------

void LandManager::OnCreate() {
  MonoSingleton<LandManager>::OnCreate();
  // When the list holds _maxTier tiers, a _currentTier of _maxTier is one past its end; the check
  // covers that and an empty list.
  if (_currentTier >= 0 && _currentTier < static_cast<int>(allLands.size())) {
    LandTier& onSale = allLands[static_cast<size_t>(_currentTier)];
    for (const auto& platform : onSale.platforms)
      if (LandBuySlot* slot = SlotOf(platform)) slot->AssignLandPrice(onSale.initPrice);
  }
  UpdateBuyableLand();
}

void LandManager::OnFrame() {
  // Testing key: completes the tier on sale without buying its tiles.
  if (engine::BuildInfo::IsDevelopment() && engine::Input::GetKeyDown(engine::Key::N)) UnlockNextTier();
}

int LandManager::UnlockedCount() const {
  int count = 0;
  for (const LandTier& tier : allLands)
    for (const auto& platform : tier.platforms) {
      const LandBuySlot* slot = SlotOf(platform);
      // The slot test also proves the platform non-null, since SlotOf returns null for a lost one.
      if (slot && slot->isBought && platform->Tier() > 0) ++count;
    }
  return count;
}

std::vector<LandManager::LandTier::LandData> LandManager::GetLandDatas() {
  std::vector<LandTier::LandData> datas;
  datas.reserve(allLands.size());
  for (LandTier& tier : allLands) {
    tier.InitData();
    datas.push_back(tier.landData);
  }
  return datas;
}

void LandManager::SetData(std::span<const DataSettings::LandCost> landCosts) {
  // Copies the costs, so the caller's data need not outlive the call. Tiles keep their present
  // price until a later pricing step. A surplus on either side is ignored: with 5 tiers and 3
  // costs, tiers 4 and 5 keep the initPrice they had.
  _landCosts.emplace(landCosts.begin(), landCosts.end());
  for (size_t i = 0; i < allLands.size() && i < landCosts.size(); ++i) allLands[i].initPrice = landCosts[i].baseCost;
}

void LandManager::UpdateLandPrice() { AssignTierPrice(incrementCount, true); }

void LandManager::AssignTierPrice(int rises, bool refreshDetectors) {
  // Before SetData, or with _currentTier past the end of either list, the tiles keep the price
  // they have.
  if (!_landCosts || _currentTier < 0 || _currentTier >= static_cast<int>(_landCosts->size())) return;
  if (_currentTier >= static_cast<int>(allLands.size())) return;
  const DataSettings::LandCost& cost = (*_landCosts)[static_cast<size_t>(_currentTier)];
  // With a base of 100 and an increment of 20, two rises give 140.
  const int price = cost.baseCost + cost.costIncrement * rises;
  LandTier& onSale = allLands[static_cast<size_t>(_currentTier)];
  for (const auto& platform : onSale.platforms) {
    if (LandBuySlot* slot = SlotOf(platform)) slot->AssignLandPrice(price);
    if (refreshDetectors)
      if (AdjecentDetector* detector = DetectorOf(platform)) detector->Refresh();
  }
  onSale.landData.currentPrice = price;
}

int LandManager::BoughtInTierOnSale() const {
  if (_currentTier < 0 || _currentTier >= static_cast<int>(allLands.size())) return 0;
  // Reads the recorded flags rather than the tiles, which is why SetLandDatas fills landData
  // before it calls this.
  const std::vector<bool>& flags = allLands[static_cast<size_t>(_currentTier)].landData.UnlockedLand;
  return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

void LandManager::OnBuyLand() {
  // Prices with the count before this purchase, so the first purchase leaves the base price and
  // the second adds one increment. With a base of 100 and an increment of 20, the tiles of a tier
  // cost 100, 100, 120 and 140 in turn.
  UpdateLandPrice();
  ++incrementCount;
  if (_currentTier < 0 || _currentTier >= static_cast<int>(allLands.size())) return;
  const LandTier& onSale = allLands[static_cast<size_t>(_currentTier)];
  // The bought tile must have isBought set before OnBuyLand runs, or the last purchase is missed
  // here. A platform without a tile counts as unbought and keeps the tier open.
  const bool complete = std::all_of(onSale.platforms.begin(), onSale.platforms.end(), [](const auto& platform) {
    const LandBuySlot* slot = SlotOf(platform);
    return slot && slot->isBought;
  });
  if (complete) {
    UnlockNextTier();
    // UnlockNextTier has zeroed incrementCount, so this second update puts the new tier at its
    // base cost and refreshes its detectors.
    UpdateLandPrice();
  }
}

void LandManager::UnlockNextTier() {
  if (_currentTier >= _maxTier) return;
  incrementCount = 0;
  ++_currentTier;
  for (LandTier& tier : allLands) {
    // After the increment, tier number _currentTier is the one just finished. Going from 0 to 1,
    // tier 1 is shown and unlocked, tiers 2 and up are hidden, and UpdateBuyableLand then brings
    // tier 2 back for sale.
    if (tier.tier == _currentTier) {
      // Shown before it is unlocked, because unlocking freezes the groups in the state they have.
      tier.ToggleLands(1);
      tier.TogggleUnlocked(1);
    } else if (tier.tier > _currentTier) {
      tier.ToggleLands(0);
    }
  }
  UpdateBuyableLand();
}

void LandManager::UpdateBuyableLand() {
  // Once the last tier is done this returns before any TogglePrice call, so tiles and price
  // displays stay as they are.
  if (_currentTier >= _maxTier) return;
  for (LandTier& tier : allLands) tier.TogglePrice(tier.tier == _currentTier + 1);
}

void LandManager::HideAllTiers() {
  for (LandTier& tier : allLands) tier.ToggleLands(0);
}

void LandManager::ShowAllTiers() {
  for (LandTier& tier : allLands) tier.ToggleLands(1);
}

void LandManager::ForceHideAllPrice() {
  for (LandTier& tier : allLands) tier.ForceHidePrice();
}

void LandManager::UpdateTierLand() {
  if (!_platformGroup) {
    engine::Log::Warning("LandManager: no platform group set; the tier list is left as it is");
    return;
  }
  const std::vector<Platform*> found = _platformGroup->GetSceneObject().GetComponentsInChildren<Platform>();
  // New tiers start with empty landData and an initPrice of 10 until SetData runs again. Platforms
  // of tier 0 match no pass and stay out. The order found becomes the flag order in the save, so
  // reordering platforms changes which tile a saved flag means.
  allLands.clear();
  for (int t = 1; t <= _maxTier; ++t) {
    LandTier& tier = allLands.emplace_back(t, 0);
    for (Platform* platform : found)
      if (platform->Tier() == t) tier.AddPlatformTier(platform);
  }
}

void LandManager::Reset() {
  HideAllTiers();
  UpdateBuyableLand();
}

bool LandManager::CheckLandDatas(int currentTier, const std::vector<LandTier::LandData>& landDatas, int incrementC,
                                 std::string* error) const {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // _maxTier itself is accepted: it is the state after the last tier is complete.
  if (currentTier < 0 || currentTier > _maxTier)
    return fail(fmt::format("currentTier {} is outside 0 to {}", currentTier, _maxTier));
  if (landDatas.size() != allLands.size())
    return fail(fmt::format("landDatas has {} entries, the island has {} tiers", landDatas.size(), allLands.size()));
  size_t tiles = 0;
  for (size_t i = 0; i < allLands.size(); ++i) {
    const size_t want = allLands[i].platforms.size();
    const size_t have = landDatas[i].UnlockedLand.size();
    if (have != want)
      return fail(fmt::format("landDatas[{}].UnlockedLand has {} entries, tier {} has {} tiles", i, have,
                              allLands[i].tier, want));
    // Summed over all tiers, so the count check below is looser than the tier on sale alone would
    // allow; SetLandDatas recounts from the flags.
    tiles += want;
    // Tiles of a tier not yet open are hidden and cannot be bought. (Tiers below the
    // one on sale may hold unbought tiles: the testing key N opens the next tier early.)
    const bool anyBought = std::find(landDatas[i].UnlockedLand.begin(), landDatas[i].UnlockedLand.end(), true) !=
                           landDatas[i].UnlockedLand.end();
    // Record i belongs to tier i + 1. With currentTier 1, records 0 and 1 may hold bought tiles,
    // while a flag in record 2 fails.
    if (static_cast<int>(i) > currentTier && anyBought)
      return fail(fmt::format("landDatas[{}] has tiles bought, but the tier on sale is tier {}", i, currentTier + 1));
  }
  // Each purchase in a tier is one tile bought, so the count never exceeds the tiles.
  if (incrementC < 0 || static_cast<size_t>(incrementC) > tiles)
    return fail(fmt::format("landIncrementCount {} is outside 0 to {}", incrementC, tiles));
  return true;
}

void LandManager::SetLandDatas(int currentTier, const std::vector<LandTier::LandData>& landDatas, int incrementC) {
  std::string why;
  // Checked before the first write, so a rejected save leaves the current state whole. The check
  // also matches each flag list to its platforms, which the indexing by k below depends on.
  if (!CheckLandDatas(currentTier, landDatas, incrementC, &why)) {
    engine::Log::Warning("Land save data not applied: " + why);
    return;
  }
  _currentTier = currentTier;
  for (size_t i = 0; i < allLands.size(); ++i) allLands[i].landData = landDatas[i];

  // The price rise follows the tiles already bought in the tier on sale, so a
  // restart prices the next tile as it stood before the quit. The saved count says
  // the same in every file the game writes; where it does not, the tiles win.
  const int bought = BoughtInTierOnSale();
  if (bought != incrementC)
    engine::Log::Warningf(
        "Land save: landIncrementCount is {}, but {} tiles of tier {} are bought; the price follows "
        "the tiles",
        incrementC, bought, _currentTier + 1);
  // With three tiles bought, the pricing below uses two rises and the next purchase uses three.
  // With none bought, the lower bound of 0 keeps the base price.
  incrementCount = bought;

  HideAllTiers();
  // Undoes the hiding for the tier on sale but also resets its tiles to initPrice, so the raised
  // price has to be assigned after it.
  UpdateBuyableLand();
  // The k-th purchase ran the price update with k - 1 (see OnBuyLand).
  AssignTierPrice(std::max(incrementCount - 1, 0), false);

  // Includes the tier on sale, which may be partly bought. BuyThisLand(true) does not tell the
  // manager, so incrementCount stays as set above.
  for (int j = 0; j <= _currentTier && j < static_cast<int>(allLands.size()); ++j) {
    const LandTier& tier = allLands[static_cast<size_t>(j)];
    for (size_t k = 0; k < tier.platforms.size(); ++k) {
      const auto& platform = tier.platforms[k];
      if (tier.landData.UnlockedLand[k])
        if (LandBuySlot* slot = SlotOf(platform)) slot->BuyThisLand(true);
      if (AdjecentDetector* detector = DetectorOf(platform)) detector->Refresh();
    }
  }
}
