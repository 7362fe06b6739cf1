/*
 * Adds wood and raises the price when the base button accepts a press.
 */
#include "game/progression/WoodStoreUI.h"

#include "engine/scene/SceneObject.h"
#include "game/core/LabelFormat.h"

void WoodStoreUI::OnFirstActive() {
  StoreUIButton::OnFirstActive();
  if (_incretion_TMP) {
    _incretionDisplayText = _incretion_TMP->GetText();
    _incretion_TMP->SetText(LabelFormat::Fill(_incretionDisplayText, _incretionAmount));
  }
}

bool WoodStoreUI::OnClicked() {
  // A press the base class turns down gives no wood and does not count toward the limit.
  if (!StoreUIButton::OnClicked()) return false;
  if (_woodPanel) _woodPanel->Add(_incretionAmount);
  // A cost of 25 adds 12 and becomes 37; the next purchase adds 18 and makes it 55.
  _cost += static_cast<int>(static_cast<float>(_cost) * 0.5f);
  UpdateCostTMP();
  _buyAmount += 1;
  if (_buyAmount >= _buyLimit) GetSceneObject().SetActive(false);
  return true;
}
