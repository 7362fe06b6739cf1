/*
 * Shows and hides a sign as colliders enter and leave its detector. OnEnter switches the sign on,
 * starts its show animation and fills in both texts from the tier and the required level. OnExit
 * starts OnHide, which plays the hide animation and switches the objects off afterwards.
 */
#include "game/truck/ResourceTierGroup.h"

#include "engine/animation/AnimationController.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel3D.h"
#include "game/core/AnimParams.h"
#include "game/core/HitDetector.h"
#include "game/core/LabelFormat.h"
#include "game/truck/Truck.h"

void ResourceTierGroup::OnFirstActive() {
  if (!detector) return;
  detector->onEnter.Add(this, &ResourceTierGroup::OnEnter);
  detector->onExit.Add(this, &ResourceTierGroup::OnExit);
}

void ResourceTierGroup::OnDestroy() {
  if (!detector) return;
  detector->onEnter.Remove(this, &ResourceTierGroup::OnEnter);
  detector->onExit.Remove(this, &ResourceTierGroup::OnExit);
}

void ResourceTierGroup::OnEnter(engine::Collider&) {
  if (_tierLabelUI) {
    _tierLabelUI->GetSceneObject().SetActive(true);
    _tierLabelUI->SetTrigger(anim_params::Show);
  }
  // Without a truck the level counts as 0, so the hint appears for a required level of 1 or more.
  const int toolLevel = Truck::Instance() ? Truck::Instance()->_tool.GetLevel() : 0;
  // The hint is for players whose tool is too weak: with 3 required, level 2 shows it and level 3
  // does not.
  if (_tierLabelDescTMP) _tierLabelDescTMP->GetSceneObject().SetActive(toolLevel < requiredLevel);
  if (_tierLabelTitleTMP) _tierLabelTitleTMP->SetText(LabelFormat::Fill(_titleText, resLevel));
  if (_tierLabelDescTMP) _tierLabelDescTMP->SetText(LabelFormat::Fill(_descText, requiredLevel));
}

void ResourceTierGroup::OnExit(engine::Collider&) { StartRoutine(OnHide()); }

engine::Routine ResourceTierGroup::OnHide() {
  if (_tierLabelUI) _tierLabelUI->SetTrigger(anim_params::Hide);
  // Switching the sign off at once would cut the hide animation short.
  co_await engine::Seconds(0.55f);
  if (_tierLabelUI) _tierLabelUI->GetSceneObject().SetActive(false);
  if (_tierLabelDescTMP) _tierLabelDescTMP->GetSceneObject().SetActive(false);
}
