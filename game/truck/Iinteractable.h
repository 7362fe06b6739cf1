#pragma once
// What a worker may do with a thing it was sent to (a resource node).
#include <string>

#include "engine/math/Math.h"

class WoodWorker;

class Iinteractable {
 public:
  virtual ~Iinteractable() = default;
  // Where a worker walks to.
  virtual engine::Vec3 GetInteractPosition() const = 0;
  virtual bool Interact(WoodWorker& worker) = 0;
  virtual void RegisterInteract(WoodWorker& worker) = 0;
  virtual void UnregisterInteract(WoodWorker& worker) = 0;
  // Workers may still be sent here.
  virtual bool CheckValidaty() const = 0;
  // It is present (shown).
  virtual bool IsAvailable() const = 0;
  // Its scene object's name, by which workers recognise their target.
  virtual std::string GetName() const = 0;
};
