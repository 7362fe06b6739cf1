#pragma once
// One purchasable land tile, on the same scene object as its Platform and its
// AdjecentDetector. The payer (CurrencyCollector) drains leftPrice and takes the
// coins while it stays in the tile's "LandSlot" buy area, and calls BuyThisLand once
// the whole price is paid.
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/land/ShopItem.h"

class LandBuySlot : public engine::ComponentOf<LandBuySlot, ShopItem> {
 public:
  // Set in the scene.
  engine::Ref<engine::SceneObject> _landObj;
  engine::Ref<engine::Transform> _envTransformGroup;  // each child is one scenery piece
  // The "LandSlot" buy area; on a child, since its object is switched off once bought.
  engine::Ref<engine::BoxCollider> _buyBoxCollider;
  engine::Ref<engine::NavObstacle> _obstacle;
  engine::Ref<engine::SceneObject> _priceTagObj;
  engine::Ref<engine::SceneObject> _coinNotSufficient;
  engine::Ref<engine::TextLabel3D> _priceTMP;
  bool isUnlocked = false;
  engine::Ref<engine::SceneObject> adjecentDetectorObj;
  bool isBuyable = false;  // its tier is on sale (set by the land manager)
  engine::RoutineHandle _coShowNotSufficient;

  // Not bought and on sale.
  bool IsShowBuyable() const { return !isBought && isBuyable; }
  bool IsUnlocked() const { return isUnlocked; }
  void SetIsUnlocked(bool value) { isUnlocked = value; }

  // Sets price, and leftPrice to what the new price leaves after the coins already
  // paid into the tile, and shows it.
  void AssignLandPrice(int initPrice);
  // Coins paid into the tiles of the scene not bought yet. The save file keeps no
  // partial payments, and a loaded game starts each tile at its full price, so a
  // save counts these coins as the player's.
  static int CoinsHeldByUnboughtTiles();
  // Shows leftPrice, rounded half to even.
  void UpdatePrice();
  // Completes the purchase once; isForceBuy restores a saved tile without payment,
  // analytics or telling the land manager.
  void BuyThisLand(bool isForceBuy);
  // A buy command from a control: buys, or shows the not-enough-coins notice for 2 s.
  void OnClickBuy(bool isSufficient);

 protected:
  void OnFirstActive() override;

 private:
  engine::Routine ShowEnvironmentRoutine();
  engine::Routine ShowNotSufficientRoutine();
};
