/*
 * Cycles a plant through growth and harvest without end. OnFrame drives it: Grow runs until the
 * time is up, OnReady then swaps the plant for a resource, and once that resource is gone SetEmpty
 * resets scale and timer and calls PlowSeed. SetEmpty therefore ends in Generating, not in Empty.
 */
#include "game/modes/bee/sources/ResourceGenerator.h"

#include "game/modes/bee/sources/FarmManager.h"
#include "game/modes/bee/sources/GrowthSite.h"
#include "game/truck/BaseResource.h"
#include "game/ui/UIManager.h"

namespace Thistlebay::Gardening {

void ResourceGenerator::OnFirstActive() {
  // The label must exist before SetEmpty, whose RefreshSigns calls show the state on it.
  if (UIManager* ui = UIManager::Instance()) _stateUI = ui->CreateGardenPlotGroupUI(GetSceneObject());
  SetEmpty();
}

void ResourceGenerator::SetEmpty() {
  _state = GeneratorState::Empty;
  if (_plantTransform) _plantTransform->SetLocalScale(engine::Vec3(0.0f));
  _plantScale = 0.5f;
  _growingTime = 0.0f;
  RefreshSigns();
  PlowSeed();  // a generator starts again at once
}

void ResourceGenerator::RefreshSigns() { GrowthSite::ShowSign(_stateUI.Get(), static_cast<int>(_state)); }

void ResourceGenerator::PlowSeed() {
  _state = GeneratorState::Generating;
  if (_plantTransform) _plantTransform->GetSceneObject().SetActive(true);
  RefreshSigns();
}

void ResourceGenerator::OnFrame() {
  switch (_state) {
    case GeneratorState::Generating:
      if (GrowthSite::Grow(_plantScale, _growingTime, growingDuration, _plantTransform.Get())) OnReady();
      break;
    case GeneratorState::Ready:
      // The reference turns empty when the placed resource is destroyed. It is also empty if no
      // sample was found, and then the next frame begins a new cycle.
      if (!_gardenBaseResource) SetEmpty();
      break;
    case GeneratorState::Empty:
      break;
  }
}

void ResourceGenerator::OnReady() {
  _state = GeneratorState::Ready;
  SpawnBaseResource();
  if (_plantTransform) _plantTransform->GetSceneObject().SetActive(false);
  RefreshSigns();
}

void ResourceGenerator::SpawnBaseResource() {
  engine::SceneObject* sample = _spawnedResource.Get();
  if (!sample)
    if (FarmManager* farm = FarmManager::Instance()) sample = farm->samepleBaseResource.Get();
  if (!sample) return;
  _gardenBaseResource = GrowthSite::PlaceResource(*sample, _resourceParentTransform.Get());
}

}  // namespace Thistlebay::Gardening
