#pragma once
// Base of every behaviour attached to a scene object. The frame loop calls the
// steps below at fixed moments; override the ones you need.
#include <memory>
#include <string>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

class Component : public Object, public RoutineOwner {
 public:
  Component() = default;
  // A copy is a fresh, unattached component with the same settings.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform();
  const Transform& transform() const;
  bool HasOwner() const { return owner_ != nullptr; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its scene object active in a running scene.
  bool isActiveAndEnabled() const { return enableCalled_; }

  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Creation order among all components of the run.
  uint64_t creationSequence() const { return sequence_; }
  bool IsDestroyed() const { return destroyed_; }
  // Order key among components: lower runs first within each step, then creation order.
  virtual int ExecutionOrder() const { return 0; }
  // Copy of this component (see ComponentOf); the copy is not attached yet.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;

 protected:
  friend class World;
  friend class SceneObject;
  // Steps, in the order they first run.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstActive() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Trigger reports, with the other collider.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerLeave(Collider& other) {}
  // Application events.
  virtual void OnAppPause(bool paused) {}
  virtual void OnAppQuit() {}

  bool CanStartRoutines() const override;
  void OnRoutineRefused() const override;

 public:
  // Trigger dispatch entry points for the physics layer.
  void NotifyTriggerEnter(Collider& other) { OnTriggerEnter(other); }
  void NotifyTriggerStay(Collider& other) { OnTriggerStay(other); }
  void NotifyTriggerLeave(Collider& other) { OnTriggerLeave(other); }

 private:
  SceneObject* owner_ = nullptr;
  uint64_t sequence_ = 0;       // creation order
  bool enabled_ = true;
  bool created_ = false;        // OnCreate ran
  bool enableCalled_ = false;   // OnEnable ran without a matching OnDisable
  bool started_ = false;        // OnFirstActive ran
  bool startQueued_ = false;
  bool createQueued_ = false;   // waiting for a scene build or clone to finish
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  int listIndex_ = -1;          // place in the world's list of running components
};

// CRTP helper that writes CloneComponent: class Truck : public ComponentOf<Truck> {...};
// Base lets a class derive from another component class: ComponentOf<Rock, ResourceHolder>.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
