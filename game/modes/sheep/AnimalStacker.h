#pragma once
// A stack of animals that walk in step; animals touching its trigger climb on.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "game/modes/sheep/AnimalController.h"

class AnimalStacker : public engine::ComponentOf<AnimalStacker> {
 public:
  std::vector<engine::Ref<AnimalController>> _stack;  // entry 0 is the base animal
  float _walkSpeed = 0.0f;
  bool _dead = false;

  void AddToStack(AnimalController& animal);
  void UpdateAnimation();

 protected:
  void OnFirstActive() override;
  void OnFrame() override { UpdateAnimation(); }
  void OnTriggerEnter(engine::Collider& other) override;
};
