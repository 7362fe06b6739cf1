/*
 * Gives plots one shared place to find the resource they put out when ready.
 */
#pragma once
// Holds the resource that gardening plots grow.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class FarmManager : public engine::ComponentOf<FarmManager> {
 public:
  static FarmManager* Instance() { return _instance.Get(); }
  engine::Ref<engine::SceneObject> samepleBaseResource;

 protected:
  // A manager created later replaces the earlier one.
  void OnCreate() override { _instance = this; }

 private:
  static inline engine::Ref<FarmManager> _instance;
};
