/*
 * Produces a resource over and over without being planted. It grows for a set time, spawns the
 * resource, waits until that is gone and begins again. SetEmpty passes straight on to Generating,
 * so OnFrame normally sees just Generating and Ready. The scale, the timer and the signs are all
 * reset on the way through SetEmpty.
 */
#include "game/modes/bee/ResourceGenerator.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/modes/bee/FarmManager.h"
#include "game/progression/UIManager.h"
#include "game/truck/BaseResource.h"

namespace Thistlebay::Gardening {

void ResourceGenerator::OnFirstActive() {
  if (UIManager* ui = UIManager::Instance()) _stateUI = ui->CreateGardenPlotGroupUI(sceneObject());
  SetEmpty();
}

void ResourceGenerator::SetEmpty() {
  _state = GeneratorState::Empty;
  if (_plantTransform) _plantTransform->SetLocalScale(engine::Vec3(0.0f));
  _plantScale = 0.5f;
  _growingTime = 0.0f;
  RefreshSigns();
  // This must come last: it replaces the Empty state set above, and the timer and scale have to be
  // reset before generating begins.
  PlowSeed();  // a generator starts again at once
}

void ResourceGenerator::RefreshSigns() {
  if (!_stateUI) return;
  engine::Transform& label = _stateUI->transform();
  label.sceneObject().SetActive(true);
  // The state's numeric value picks the visible child, so the children must stand in enum order; a
  // label with fewer than three is tolerated.
  for (int i = 0; i < 3 && i < label.childCount(); ++i)
    label.GetChild(i)->sceneObject().SetActive(static_cast<int>(_state) == i);
}

void ResourceGenerator::PlowSeed() {
  _state = GeneratorState::Generating;
  // OnReady switched the plant off, so it has to be switched on for another round.
  if (_plantTransform) _plantTransform->sceneObject().SetActive(true);
  RefreshSigns();
}

void ResourceGenerator::OnFrame() {
  switch (_state) {
    case GeneratorState::Generating: {
      const float dt = engine::Time::deltaTime();
      // With a duration of 4 s, a frame of 0.1 s adds 0.025, which takes the scale from 0.5 to 1.5
      // in 40 frames.
      _plantScale += growingDuration > 0.0f ? dt / growingDuration : 1.0f;
      if (_plantTransform) _plantTransform->SetLocalScale(engine::Vec3(std::clamp(_plantScale, 0.5f, 1.5f)));
      _growingTime += dt;
      if (_growingTime >= growingDuration) OnReady();
      break;
    }
    case GeneratorState::Ready:
      // Once the spawned piece is destroyed the next round starts. With no sample to copy the
      // reference stays null, and the generator simply runs its timer again.
      if (!_gardenBaseResource) SetEmpty();
      break;
    case GeneratorState::Empty:
      break;
  }
}

void ResourceGenerator::OnReady() {
  _state = GeneratorState::Ready;
  SpawnBaseResource();
  if (_plantTransform) _plantTransform->sceneObject().SetActive(false);
  RefreshSigns();
}

void ResourceGenerator::SpawnBaseResource() {
  // The generator's own sample comes first; the farm's common one is the fallback.
  engine::SceneObject* sample = _spawnedResource.get();
  if (!sample)
    if (FarmManager* farm = FarmManager::Instance()) sample = farm->samepleBaseResource.get();
  if (!sample) return;
  engine::SceneObject& copy = engine::Clone(*sample, _resourceParentTransform.get());
  copy.transform().SetLocalPosition(engine::Vec3(0.0f));
  copy.transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
  copy.SetActive(true);
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(copy.transform().position(), 1.0f);
  _gardenBaseResource = copy.GetComponentInChildren<BaseResource>(true);
}

}  // namespace Thistlebay::Gardening
