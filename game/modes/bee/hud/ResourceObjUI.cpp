/*
 * Shows a source's remaining amount and switches the label off once its display time and closing
 * shrink are over.
 */
#include "game/modes/bee/hud/ResourceObjUI.h"

#include <string>

#include "engine/scene/SceneObject.h"

namespace Thistlebay::UI {

void ResourceObjUI::SetResAmount(int amount, int /*maxAmount*/) {
  // A resting label wakes where its source is before it shows.
  if (!GetSceneObject().IsActiveSelf()) GetSceneObject().SetActive(true);
  if (_resAmountTMP) _resAmountTMP->SetText(std::to_string(amount));
  SetDuration();
}

void ResourceObjUI::OnLateFrame() {
  // Compared with the value after the base update, so the rest routine starts only on the frame
  // the timer runs out.
  const bool counting = _currentDuration > 0.0f;
  UI_follow_worldObject::OnLateFrame();
  if (counting && _currentDuration == 0.0f && _fadeEnable) StartRoutine(RestWhenHidden());
}

engine::Routine ResourceObjUI::RestWhenHidden() {
  co_await engine::Seconds(kRestAfterHide);
  if (_currentDuration == 0.0f) GetSceneObject().SetActive(false);
}

}  // namespace Thistlebay::UI
