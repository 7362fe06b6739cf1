#pragma once
// The queen's side of a bee's return: on the queen's delivery volume, it takes the
// piece of a bee that comes home with one and takes back the bees with nothing to do.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

class Worker;

class WorkerStorage : public engine::ComponentOf<WorkerStorage> {
 public:
  engine::Ref<Worker> _worker;  // kept on the component

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
};
