#pragma once
// A computer-driven queen hatched by an egg box. It walks between a gathering
// point, where it roams and sends its bees to the sources in range until it is
// full, and a storage point, where its bees carry the load into the storage box.
#include "engine/navigation/NavAgent.h"
#include "game/modes/bee/colony/BaseWorker.h"

class Worker : public engine::ComponentOf<Worker, BaseWorker> {
 public:
  engine::Ref<engine::NavAgent> _agent;
  engine::Ref<engine::Transform> _gatheringPoint;
  engine::Ref<engine::Transform> _storagePoint;
  float _roamingInterval = 2.0f;
  float _roamingRadiusScale = 0.4f;

  void SetGatheringPoint(engine::Transform* pointT) { _gatheringPoint = pointT; }
  void SetStoragePoint(engine::Transform* pointT) { _storagePoint = pointT; }

 protected:
  void OnFirstActive() override;
  void Initilize() override;
  void OnFrame() override;
  void UpdateAnimation() override;

 private:
  engine::Routine OnReturnToGathering();
  engine::Routine OnRoaming();
  void FaceTarget(const engine::Vec3& destination);
  void SetRoamingPos();
  void Go(const engine::Transform* point);
  float DistanceTo(const engine::Transform* point) const;

  bool _returnStarted = false;  // the walk back is on its way for this stay at the storage
};
