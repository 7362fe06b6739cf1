#pragma once
// Runs the gardening cycle by itself, without seeds: as soon as it is empty it grows
// again, and when ripe it places its own resource (or the farm's) for the bees.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class BaseResource;
class UI_follow_worldObject;

namespace Thistlebay::Gardening {

class ResourceGenerator : public engine::ComponentOf<ResourceGenerator> {
 public:
  enum class GeneratorState { Empty = 0, Generating = 1, Ready = 2 };

  GeneratorState _state = GeneratorState::Empty;
  float _growingTime = 0.0f;
  float growingDuration = 10.0f;
  engine::Ref<engine::Transform> _plantTransform;
  float _plantScale = 0.5f;
  engine::Ref<BaseResource> _gardenBaseResource;
  engine::Ref<engine::Transform> _resourceParentTransform;
  engine::Ref<engine::SceneObject> _spawnedResource;
  engine::Ref<UI_follow_worldObject> _stateUI;

  bool IsEmpty() const { return _state == GeneratorState::Empty; }
  bool IsGenerating() const { return _state == GeneratorState::Generating; }
  bool IsReady() const { return _state == GeneratorState::Ready; }

  void PlowSeed();

 protected:
  void OnFirstActive() override;
  void OnFrame() override;

 private:
  void SetEmpty();
  void RefreshSigns();
  void OnReady();
  void SpawnBaseResource();
};

}  // namespace Thistlebay::Gardening
