#pragma once
// Common base of the world objects workers or the player deal with: boxes, food,
// storage, nets.
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

class UI_follow_worldObject;
class BaseWorker;

enum class BaseResourceType { House = 0, Food = 1, Storage = 2, Net = 3 };

class BaseResource : public engine::ComponentOf<BaseResource> {
 public:
  // The kind of object (the field carries its type's name).
  ::BaseResourceType BaseResourceType = ::BaseResourceType::House;
  engine::Ref<BaseWorker> targetWorker;  // the worker heading here (colony modes)

  bool IsDeliveredBox() const;
  // Run from the first-active step of the classes that derive from this one.
  virtual void Initialize() {}

 protected:
  void OnFirstActive() override;
  // Removes the object's label, or says that it has none.
  void OnObjectDestroy();

  engine::Ref<UI_follow_worldObject> baseUI;
};
