/*
 * Runs a garden plot through a cycle of Empty, Growing and Ready. Planting starts the growth,
 * OnFrame scales the plant and counts the time, and OnReady swaps the plant for a spawned
 * resource. The plot then waits until that resource is gone and becomes empty again. Each change
 * of state is followed by RefreshSigns, which keeps the signs in step with it.
 */
#include "game/modes/bee/GardeningPlot.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/modes/bee/CurrencyCollector.h"
#include "game/modes/bee/FarmManager.h"
#include "game/progression/UIManager.h"
#include "game/truck/BaseResource.h"

namespace Thistlebay::Gardening {

void GardeningPlot::OnFirstActive() {
  if (UIManager* ui = UIManager::Instance()) _stateUI = ui->CreateGardenPlotGroupUI(sceneObject());
  SetEmpty();
}

void GardeningPlot::SetEmpty() {
  _state = GardenPlotState::Empty;
  if (_plantTransform) _plantTransform->SetLocalScale(engine::Vec3(0.0f));
  // The plant is shown at zero size while empty, but growth starts counting from 0.5.
  _plantScale = 0.5f;
  _growingTime = 0.0f;
  RefreshSigns();
}

void GardeningPlot::RefreshSigns() {
  if (!_stateUI) return;
  engine::Transform& label = _stateUI->transform();
  label.sceneObject().SetActive(true);
  // A sign's child index equals the numeric value of its state, so the order of the label's
  // children and of the enum must agree.
  for (int i = 0; i < 3 && i < label.childCount(); ++i)
    label.GetChild(i)->sceneObject().SetActive(static_cast<int>(_state) == i);
}

void GardeningPlot::PlowSeed() {
  _state = GardenPlotState::Growing;
  if (_plantTransform) _plantTransform->sceneObject().SetActive(true);
  RefreshSigns();
}

void GardeningPlot::OnFrame() {
  switch (_state) {
    case GardenPlotState::Growing: {
      const float dt = engine::Time::deltaTime();
      // The scale gains 1 over the whole duration, from 0.5 to 1.5. A duration of 0 adds it all in
      // one frame, and the time check below passes in that frame too.
      _plantScale += growingDuration > 0.0f ? dt / growingDuration : 1.0f;
      if (_plantTransform) _plantTransform->SetLocalScale(engine::Vec3(std::clamp(_plantScale, 0.5f, 1.5f)));
      _growingTime += dt;
      if (_growingTime >= growingDuration) OnReady();
      break;
    }
    case GardenPlotState::Ready:
      // The reference turns null when the resource is destroyed. It is also null when nothing
      // could be spawned, so the plot then empties on the next frame instead of sticking in Ready.
      if (!_gardenBaseResource) SetEmpty();
      break;
    case GardenPlotState::Empty:
      break;
  }
}

void GardeningPlot::OnReady() {
  _state = GardenPlotState::Ready;
  SpawnBaseResource();
  // PlowSeed switches the plant on again for the next round.
  if (_plantTransform) _plantTransform->sceneObject().SetActive(false);
  RefreshSigns();
}

void GardeningPlot::SpawnBaseResource() {
  FarmManager* farm = FarmManager::Instance();
  if (!farm || !farm->samepleBaseResource) return;
  engine::SceneObject& copy = engine::Clone(*farm->samepleBaseResource, _resourceParentTransform.get());
  // The copy hangs under the resource parent, and its local pose is reset so that it sits exactly
  // there.
  copy.transform().SetLocalPosition(engine::Vec3(0.0f));
  copy.transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
  copy.SetActive(true);
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(copy.transform().position(), 1.0f);
  // Held so that the Ready state can notice when the resource is gone.
  _gardenBaseResource = copy.GetComponentInChildren<BaseResource>(true);
}

void GardeningPlot::OnTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().CompareTag("QueenCollector") || !IsEmpty()) return;
  CurrencyCollector* wallet = other.GetComponent<CurrencyCollector>();
  if (!wallet || wallet->SeedAmount() <= 0) return;
  wallet->SetSeed(wallet->SeedAmount() - 1);
  PlowSeed();
}

}  // namespace Thistlebay::Gardening
