/*
 * Grows a plant step by step, places the resource it yields and shows the matching sign. No state
 * is kept here: the caller owns the scale and timer and passes them to Grow each frame until it
 * returns true, which is the moment to call PlaceResource.
 */
#include "game/modes/bee/sources/GrowthSite.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/truck/BaseResource.h"
#include "game/ui/UI_follow_worldObject.h"

namespace Thistlebay::Gardening::GrowthSite {

void ShowSign(UI_follow_worldObject* label, int state) {
  if (!label) return;
  engine::Transform& t = label->GetTransform();
  t.GetSceneObject().SetActive(true);
  for (int i = 0; i < 3 && i < t.GetChildCount(); ++i) t.GetChild(i)->GetSceneObject().SetActive(state == i);
}

bool Grow(float& plantScale, float& growingTime, float duration, engine::Transform* plant) {
  const float dt = engine::Time::GetDeltaTime();
  // With a duration of 10, a 0.02 s frame adds 0.002, so a scale begun at 0.5 reaches 1.5 after 10
  // s. A zero duration is not divided by, and Grow then returns true at once.
  plantScale += duration > 0.0f ? dt / duration : 1.0f;
  if (plant) plant->SetLocalScale(engine::Vec3(std::clamp(plantScale, 0.5f, 1.5f)));
  growingTime += dt;
  return growingTime >= duration;
}

BaseResource* PlaceResource(const engine::SceneObject& sample, engine::Transform* parent) {
  engine::SceneObject& copy = engine::Clone(sample, parent);
  copy.GetTransform().SetLocalPosition(engine::Vec3(0.0f));
  copy.GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
  copy.SetActive(true);
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(copy.GetTransform().GetPosition(), 1.0f);
  return copy.GetComponentInChildren<BaseResource>(true);
}

}  // namespace Thistlebay::Gardening::GrowthSite
