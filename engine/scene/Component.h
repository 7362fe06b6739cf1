#pragma once
// Base of every behaviour attached to a scene object. The frame loop calls the
// steps below at fixed moments; override the ones you need.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

// Named execution-order keys: lower runs first within each step, then creation
// order. Any value between them works too.
namespace execution_order {
// A scene's set-up component, ahead of everything else, the UI included.
inline constexpr int kSceneSetup = -32000;
// Canvases and joysticks: clicks and axes are settled before game code reads them.
inline constexpr int kUi = -30000;
inline constexpr int kDefault = 0;
}  // namespace execution_order

// Where a component is in its life, in one byte. Component's lifecycle moves write
// it; everything else reads it.
class ComponentLife {
 public:
  enum class Stage : uint8_t {
    Waiting,     // attached; its creation step waits for the object's first activation
    Held,        // creation held back until a scene build or clone is put together
    Created,     // creation step ran; not enabled
    Enabled,     // enable step ran without a matching disable
    Destroying,  // its destroy step is running
    Destroyed,   // destroy steps ran
  };
  enum class FirstActive : uint8_t { NotYet, Queued, Done };

  Stage GetStage() const { return static_cast<Stage>(bits_ & kStageBits); }
  FirstActive GetFirstActive() const { return static_cast<FirstActive>((bits_ >> kFirstShift) & kFirstBits); }
  bool IsCreated() const { return GetStage() == Stage::Created || GetStage() == Stage::Enabled; }
  bool IsEnabled() const { return GetStage() == Stage::Enabled; }
  bool IsDestroyed() const { return GetStage() == Stage::Destroyed; }
  bool IsDestroyQueued() const { return (bits_ & kDestroyQueuedBit) != 0; }

 private:
  friend class Component;
  static constexpr uint8_t kStageBits = 0x7, kFirstShift = 3, kFirstBits = 0x3, kDestroyQueuedBit = 0x20;
  void Set(Stage s) { bits_ = static_cast<uint8_t>((bits_ & ~kStageBits) | static_cast<uint8_t>(s)); }
  void Set(FirstActive f) {
    bits_ = static_cast<uint8_t>((bits_ & ~(kFirstBits << kFirstShift)) | (static_cast<uint8_t>(f) << kFirstShift));
  }
  void MarkDestroyQueued() { bits_ |= kDestroyQueuedBit; }
  uint8_t bits_ = 0;
};

class Component : public Object, public RoutineOwner {
 public:
  Component() = default;
  // A copy is a fresh, unattached component with the same settings.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& GetSceneObject() const { return *owner_; }
  Transform& GetTransform();
  const Transform& GetTransform() const;
  bool HasOwner() const { return owner_ != nullptr; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its scene object active in a running scene.
  bool IsActiveAndEnabled() const { return life_.IsEnabled(); }

  const std::string& GetTag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Creation order among all components of the run.
  uint64_t GetCreationSequence() const { return sequence_; }
  bool IsDestroyed() const { return life_.IsDestroyed(); }
  // Destroy was called for it (or its object); it runs until the end of the frame.
  bool IsDestroyQueued() const { return life_.IsDestroyQueued(); }
  const ComponentLife& GetLife() const { return life_; }
  // A byte the UI keeps here about this component's class, worked out on its first
  // look, so that its pass over many components need not ask for the type again.
  uint8_t GetClassNote() const { return classNote_; }
  void SetClassNote(uint8_t note) const { classNote_ = note; }
  // Order key among components: lower runs first within each step, then creation
  // order (see execution_order for the named keys).
  virtual int ExecutionOrder() const { return execution_order::kDefault; }
  // Copy of this component (see ComponentOf); the copy is not attached yet.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;

  // The per-frame steps, as bits. The frame loop walks, for each step, only the
  // components whose class overrides it (ComponentOf works that out); unknown: all.
  enum StepBits : uint8_t { kFrameStep = 1, kPhysicsStep = 2, kLateFrameStep = 4, kAllSteps = 7 };
  virtual uint8_t OverriddenSteps() const { return kAllSteps; }
  // The trigger reports this class handles, as bits: the physics layer skips the
  // others (most components of an object with a collider handle none).
  enum TriggerBits : uint8_t { kTriggerEnter = 1, kTriggerStay = 2, kTriggerLeave = 4, kAllTriggers = 7 };
  virtual uint8_t OverriddenTriggers() const { return kAllTriggers; }

 protected:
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
  friend class World;
  friend class SceneObject;  // sets the owner on attach
  // Lifecycle moves, driven by World only. Each runs its step when the move is
  // allowed from the current state and returns whether it ran.
  bool HoldCreation();     // waiting -> held back by a scene build or clone
  void ReleaseCreation();  // held -> waiting again
  bool RunCreate();        // waiting -> created (OnCreate)
  bool RunEnable();        // created -> enabled (OnEnable)
  bool RunDisable();       // enabled -> created (OnDisable)
  bool QueueFirstActive();
  bool RunFirstActive();   // queued and enabled -> first-active step done
  void DropFirstActive();  // queued -> not yet
  bool MarkDestroyQueued();
  void RunDestroy();  // -> destroyed (OnDisable if enabled, then OnDestroy if created)

  SceneObject* owner_ = nullptr;
  uint64_t sequence_ = 0;            // creation order
  int listIndex_[3] = {-1, -1, -1};  // place in the world's list of each step, -1 when not in it
  bool running_ = false;             // started: counted among the running components
  bool enabled_ = true;              // the setting; whether the steps run is in life_
  ComponentLife life_;
  mutable uint8_t classNote_ = 0;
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
  uint8_t OverriddenSteps() const override {
    // A class derived further without a ComponentOf of its own may override anything.
    if (typeid(*this) != typeid(Derived)) return Component::kAllSteps;
    uint8_t steps = 0;
    // Not overridden: the name still means Component's own, of Component's type.
    if constexpr (!requires {
                    &Derived::OnFrame;
                    requires std::is_same_v<decltype(&Derived::OnFrame), void (Component::*)()>;
                  })
      steps |= Component::kFrameStep;
    if constexpr (!requires {
                    &Derived::OnPhysicsStep;
                    requires std::is_same_v<decltype(&Derived::OnPhysicsStep), void (Component::*)()>;
                  })
      steps |= Component::kPhysicsStep;
    if constexpr (!requires {
                    &Derived::OnLateFrame;
                    requires std::is_same_v<decltype(&Derived::OnLateFrame), void (Component::*)()>;
                  })
      steps |= Component::kLateFrameStep;
    return steps;
  }
  uint8_t OverriddenTriggers() const override {
    if (typeid(*this) != typeid(Derived)) return Component::kAllTriggers;
    using Report = void (Component::*)(Collider&);
    uint8_t reports = 0;
    if constexpr (!requires {
                    &Derived::OnTriggerEnter;
                    requires std::is_same_v<decltype(&Derived::OnTriggerEnter), Report>;
                  })
      reports |= Component::kTriggerEnter;
    if constexpr (!requires {
                    &Derived::OnTriggerStay;
                    requires std::is_same_v<decltype(&Derived::OnTriggerStay), Report>;
                  })
      reports |= Component::kTriggerStay;
    if constexpr (!requires {
                    &Derived::OnTriggerLeave;
                    requires std::is_same_v<decltype(&Derived::OnTriggerLeave), Report>;
                  })
      reports |= Component::kTriggerLeave;
    return reports;
  }
};

}  // namespace engine
