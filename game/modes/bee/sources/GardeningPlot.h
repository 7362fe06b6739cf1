#pragma once
// A plot the player's queen plants with one seed; a plant grows for a set time and,
// when ripe, a resource source is placed on it. Once that source is used up the
// plot is empty again.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class BaseResource;
class UI_follow_worldObject;

namespace Thistlebay::Gardening {

class GardeningPlot : public engine::ComponentOf<GardeningPlot> {
 public:
  enum class GardenPlotState { Empty = 0, Growing = 1, Ready = 2 };

  GardenPlotState _state = GardenPlotState::Empty;
  float _growingTime = 0.0f;
  float growingDuration = 10.0f;
  engine::Ref<engine::Transform> _plantTransform;
  float _plantScale = 0.5f;
  engine::Ref<BaseResource> _gardenBaseResource;
  engine::Ref<engine::Transform> _resourceParentTransform;
  engine::Ref<UI_follow_worldObject> _stateUI;

  bool IsEmpty() const { return _state == GardenPlotState::Empty; }
  bool IsGrowing() const { return _state == GardenPlotState::Growing; }
  bool IsReady() const { return _state == GardenPlotState::Ready; }

  void PlowSeed();

 protected:
  void OnFirstActive() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void SetEmpty();
  void RefreshSigns();
  void OnReady();
  void SpawnBaseResource();
};

}  // namespace Thistlebay::Gardening
