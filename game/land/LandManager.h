#pragma once
// Owns the island's purchasable tiers: only the tiles of one tier are on sale at a
// time; buying all of them opens the next. Prices rise with each tile bought in
// the tier and start again at the next tier's base price. Hands the purchase
// state to the save file and takes it back at load.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/JsonRecord.h"
#include "engine/scene/Transform.h"
#include "game/core/MonoSingleton.h"
#include "game/tuning/DataSettings.h"

namespace Thistlebay::Map {
class Platform;
}

class LandManager : public engine::ComponentOf<LandManager, MonoSingleton<LandManager>> {
 public:
  class LandTier {
   public:
    // What the save file keeps of a tier.
    struct LandData {
      std::vector<bool> UnlockedLand;  // one flag per platform, in platforms order
      int currentPrice = 0;            // the tier's base price; not read at load
      bool operator==(const LandData&) const = default;
    };

    int tier = 1;
    int initPrice = 10;
    std::vector<engine::Ref<Thistlebay::Map::Platform>> platforms;
    LandData landData;
    bool IsActive = true;
    bool IsUnlocked = false;

    LandTier() = default;
    // The price argument is not used: initPrice comes from the tuning data.
    LandTier(int landTier, int landInitPrice);

    // Rebuilds landData from the tiles (for saving).
    void InitData();
    void AddPlatformTier(Thistlebay::Map::Platform* platform);
    // 0 hides, 1 shows, anything else flips.
    void ToggleLands(int setActive);
    // 1 unlocks, 2 flips, anything else locks.
    void TogggleUnlocked(int isForce);
    // Puts the tier on sale (true) or takes it off (false).
    void TogglePrice(bool isActive);
    void ForceHidePrice();
  };

  // Set in the scene.
  engine::Ref<engine::Transform> _platformGroup;
  int _currentTier = 0;  // index into allLands of the tier on sale; _maxTier once all are done
  int _maxTier = 5;
  std::vector<LandTier> allLands;                                 // ascending tier number; built by UpdateTierLand
  std::optional<std::vector<DataSettings::LandCost>> _landCosts;  // index 0 for tier 1
  int incrementCount = 0;                                         // tiles bought in the tier on sale

  int GetCurrentTier() const { return _currentTier; }
  bool IsMaxTier() const { return _currentTier >= _maxTier; }
  // Bought tiles over all tiers, starting land left out.
  int UnlockedCount() const;
  int GetIncrementCount() const { return incrementCount; }
  // One record per tier, in tier order, rebuilt from the tiles now.
  std::vector<LandTier::LandData> GetLandDatas();

  // The five tier prices, matched to the tiers by position.
  void SetData(std::span<const DataSettings::LandCost> landCosts);
  // A tile was bought by the player (not restored from a save).
  void OnBuyLand();
  // Save-file check, for the loader to call before it applies anything: true when
  // the three values fit this scene (a tier 0.._maxTier, one record per tier, one
  // flag per platform, a purchase count within the tiles). Otherwise false, with a
  // one-line reason in `error`.
  bool CheckLandDatas(int currentTier, const std::vector<LandTier::LandData>& landDatas, int incrementC,
                      std::string* error = nullptr) const;
  // Restores a saved state; applies nothing (and logs why) when CheckLandDatas fails.
  // The tier on sale is priced from its tiles already bought, as in the sitting
  // that saved it; the purchase count is taken from those tiles too.
  void SetLandDatas(int currentTier, const std::vector<LandTier::LandData>& landDatas, int incrementC);

  // Designer's actions (also callable from controls); UnlockNextTier is the testing key N.
  void UnlockNextTier();
  void HideAllTiers();
  void ShowAllTiers();
  void UpdateBuyableLand();
  void ForceHideAllPrice();
  void UpdateTierLand();
  // What resetting the component in the editor does: hide everything, price the tier on sale.
  void Reset();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void UpdateLandPrice();
  // Prices every tile of the tier on sale at its base plus `rises` increments.
  void AssignTierPrice(int rises, bool refreshDetectors);
  // Tiles flagged bought in the saved record of the tier on sale.
  int BoughtInTierOnSale() const;
};

ENGINE_JSON_RECORD(LandManager::LandTier::LandData, UnlockedLand, currentPrice)
