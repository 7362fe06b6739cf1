/*
 * Runs one land tile from its price to its purchase. The price left is the tile's price less the
 * coins already paid in, and the tag shows it rounded. A purchase sets the flags, swaps the tile's
 * objects, reports itself unless forced, and then reveals the scenery piece by piece. A click
 * without enough coins shows a short message instead.
 */
#include "game/land/LandBuySlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "game/core/AnalyticManager.h"
#include "game/core/PlayEvents.h"
#include "game/land/LandManager.h"
#include "game/land/Platform.h"

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
template <class C>
void SetObjectActive(const engine::Ref<C>& component, bool on) {
  if (component) component->GetSceneObject().SetActive(on);
}
}  // namespace

void LandBuySlot::OnFirstActive() {
  auto* platform = GetComponent<Thistlebay::Map::Platform>();
  if (platform && platform->Tier() == 0) isBought = true;
  SetObjectActive(_obstacle, !isBought);
}

// With 30 coins paid, a price of 100 leaves 70 and a rise to 120 leaves 90; a price of 20 leaves
// 0, not -10.
void LandBuySlot::AssignLandPrice(int initPrice) {
  price = initPrice;
  // Coins already paid into the tile stay paid when its price rises (another tile of
  // the tier was bought meanwhile); with none paid the payment starts over.
  leftPrice = static_cast<float>(std::max(0, initPrice - paidCoins));
  UpdatePrice();
}

int LandBuySlot::CoinsHeldByUnboughtTiles() {
  // Summed in 64 bits and capped at the largest int, so a large total cannot wrap to a negative
  // number.
  int64_t held = 0;
  if (!engine::World::HasCurrent()) return 0;
  for (const LandBuySlot* slot : engine::FindComponents<LandBuySlot>(true))
    if (!slot->isBought) held += slot->paidCoins;
  return static_cast<int>(std::min<int64_t>(held, std::numeric_limits<int>::max()));
}

void LandBuySlot::UpdatePrice() {
  // nearbyint rounds halves to even in the default rounding mode.
  if (_priceTMP) _priceTMP->SetText(std::to_string(static_cast<int>(std::nearbyint(leftPrice))));
}

void LandBuySlot::BuyThisLand(bool isForceBuy) {
  // A second call stops here, so a tile is neither reported nor revealed twice.
  if (isUnlocked) return;
  isUnlocked = true;
  isBought = true;

  SetActive(_landObj, true);
  SetObjectActive(_buyBoxCollider, false);
  SetObjectActive(_obstacle, false);
  SetActive(_priceTagObj, false);
  SetActive(adjecentDetectorObj, false);

  // A forced buy changes the tile in the same way but skips the analytics, the land manager and
  // the event. The flags are set above, so whatever runs here sees the tile as bought.
  if (!isForceBuy) {
    LandManager* lands = LandManager::Instance();
    const int count = lands ? lands->UnlockedCount() : 0;
    if (AnalyticManager* analytics = AnalyticManager::Instance()) analytics->OnUnlock("UnlockedTile", count);
    engine::Log::Info("Unlocked Tile Count : " + std::to_string(count));
    if (lands) lands->OnBuyLand();
    PlayEvents::Raise(PlayEvent::TileBought, this);
  }

  StartRoutine(ShowEnvironmentRoutine());
}

engine::Routine LandBuySlot::ShowEnvironmentRoutine() {
  co_await engine::Seconds(0.5f);
  // The children are listed up front as Refs and tested again at each step, since the scene can
  // change during the waits. With three pieces they appear at about 0.5, 0.75 and 1 second.
  std::vector<engine::Ref<engine::Transform>> pieces;
  if (_envTransformGroup)
    for (engine::Transform* child : _envTransformGroup->GetChildren()) pieces.emplace_back(child);
  for (const engine::Ref<engine::Transform>& piece : pieces) {
    if (piece) piece->GetSceneObject().SetActive(true);
    co_await engine::Seconds(0.25f);
  }
  // Hides the tag again if something switched it on during the waits.
  SetActive(_priceTagObj, false);
}

void LandBuySlot::OnClickBuy(bool isSufficient) {
  if (isSufficient) {
    BuyThisLand(false);
    return;
  }
  // The earlier timer must stop, or its hide would cut the new message short: clicks at 0 and 1.5
  // seconds would hide it at 2 instead of 3.5.
  if (_coShowNotSufficient) {
    SetActive(_coinNotSufficient, false);
    StopRoutine(_coShowNotSufficient);
  }
  _coShowNotSufficient = StartRoutine(ShowNotSufficientRoutine());
}

engine::Routine LandBuySlot::ShowNotSufficientRoutine() {
  SetActive(_coinNotSufficient, true);
  co_await engine::Seconds(2.0f);
  SetActive(_coinNotSufficient, false);
}
