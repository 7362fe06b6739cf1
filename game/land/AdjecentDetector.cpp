#include "game/land/AdjecentDetector.h"

#include "game/core/HitDetector.h"
#include "game/land/LandBuySlot.h"

void AdjecentDetector::OnFirstActive() {
  if (detector) {
    detector->onEnter.Add(this, &AdjecentDetector::OnEnter);
    detector->onExit.Add(this, &AdjecentDetector::OnExit);
  }
  SetPriceTag(IsConnectedWithLand);
}

void AdjecentDetector::OnDestroy() {
  if (detector) {
    detector->onEnter.Remove(this, &AdjecentDetector::OnEnter);
    detector->onExit.Remove(this, &AdjecentDetector::OnExit);
  }
}

bool AdjecentDetector::TileShowsBuyable() const {
  const LandBuySlot* slot = GetComponent<LandBuySlot>();
  return slot && slot->IsShowBuyable();
}

void AdjecentDetector::SetPriceTag(bool on) {
  if (_priceTagObj) _priceTagObj->SetActive(on);
}

void AdjecentDetector::OnEnter(engine::Collider&) {
  if (!TileShowsBuyable()) return;
  IsConnectedWithLand = true;
  SetPriceTag(true);
}

void AdjecentDetector::OnExit(engine::Collider&) {
  // One neighbour leaving hides the tag, even while another still touches.
  if (!TileShowsBuyable()) return;
  IsConnectedWithLand = false;
  SetPriceTag(false);
}

void AdjecentDetector::Refresh() {
  if (!detector) return;
  detector->GetSceneObject().SetActive(false);
  StopRoutine(_refreshRoutine);
  _refreshRoutine = StartRoutine(RefreshRoutine());
  if (!_refreshRoutine) {
    // Inactive tile: nothing can wait for the frame; switch back on so that the
    // detector reports its neighbours once the tile is active again.
    IsConnectedWithLand = false;
    SetPriceTag(false);
    detector->GetSceneObject().SetActive(true);
  }
}

engine::Routine AdjecentDetector::RefreshRoutine() {
  co_await engine::EndOfFrame{};
  IsConnectedWithLand = false;
  SetPriceTag(false);
  co_await engine::EndOfFrame{};
  if (detector) detector->GetSceneObject().SetActive(true);
}
