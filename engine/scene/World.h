#pragma once
// The live scene objects and their lifecycle: creation steps, enabling, the
// running-component list the frame loop walks, deferred destroys and scene loads.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the free functions below act on (the App's).
  static World& Current();
  static bool HasCurrent();

  Scene& GetActiveScene() { return *active_; }
  Scene& GetKeptScene() { return *kept_; }
  // A scene that never runs, for templates. The caller owns it.
  std::unique_ptr<Scene> CreateTemplateScene(std::string name);

  // Replaces the active scene now: destroys its objects, builds the new one and
  // runs the creation steps in execution order. Kept objects stay.
  void LoadSceneNow(const std::string& name, int buildIndex, const SceneBuilder& builder);
  void RequestLoad(std::string name);
  bool HasPendingLoad() const { return !pendingLoad_.empty(); }
  // Runs a requested load; the frame loop calls it at the end of the frame. False
  // when there was none or its scene is not registered.
  bool RunPendingLoad();

  // Frame steps.
  void RunPendingFirstActive();
  void RunFrameStep();
  void RunPhysicsStep();
  void RunLateFrameStep();
  void SendAppPause(bool paused);
  void SendAppQuit();
  // Runs the destroys that are due; the frame loop calls it at the end of the frame.
  void RunDestroys();

  // Holds back creation steps while a hierarchy is being put together (scene
  // build, clone); they run when the outermost hold ends. Scene builds run them
  // in execution order, clones in creation order.
  void HoldLifecycle() { ++holdDepth_; }
  void ReleaseLifecycle(bool inExecutionOrder);

  // Lifecycle entry points used by SceneObject.
  void OnComponentAttached(Component& c);
  void OnActiveChanged(SceneObject& o);
  void OnComponentEnabledChanged(Component& c);
  void QueueDestroy(Object& o, float delay);
  // Removes at once (tests and shutdown); prefer Destroy.
  void DestroyNow(SceneObject& o);
  // A scene is going away; drop any note about it.
  void ForgetScene(Scene* scene) { std::erase(scenesWithDestroyed_, scene); }
  // Moves a root hierarchy into the kept scene.
  void Keep(SceneObject& root);
  // Copies a hierarchy (see Clone below).
  SceneObject& CloneHierarchy(const SceneObject& original, Transform* parent, const Vec3* position,
                              const Quat* rotation);

  // Everything in running scenes.
  template <class F>
  void ForEachObject(F&& f) const {
    for (Scene* s : {active_.get(), kept_.get()})
      for (const auto& o : s->GetObjects()) f(*o);
  }
  size_t RunningComponentCount() const { return runningCount_; }
  void Reserve(size_t components);

 private:
  void Refresh(Component& c);
  // The lists of components that run each step, in execution order; holes are null.
  enum ListKind { kFrameList, kPhysicsList, kLateList, kListCount };
  struct StepList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  void RunStep(ListKind list, void (Component::*step)());
  template <class F>
  void SendToEnabled(F&& send);
  void RefreshHierarchy(SceneObject& o, bool parentActive);
  void AddRunning(Component& c);
  void CompactRunning();
  void DestroyHierarchy(SceneObject& o);
  void DestroyComponent(Component& c);
  void LeaveRunning(Component& c);
  void FinishDestroyedObjects();

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  int holdDepth_ = 0;
  std::vector<Component*> heldQueue_;
  std::vector<Component*> pendingStart_, startScratch_;
  StepList lists_[kListCount];
  size_t runningCount_ = 0;  // started components, whatever steps they take
  int stepDepth_ = 0;        // steps now walking a list
  std::vector<Component*> newlyStarted_;
  struct DelayedDestroy {
    RefBase target;
    double at;
  };
  std::vector<DelayedDestroy> delayed_;
  std::vector<RefBase> destroyQueue_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<Scene*> scenesWithDestroyed_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::string pendingLoad_;
  uint64_t nextSequence_ = 1;
};

// --- free functions on the current world --------------------------------------

// Destroys a scene object (with its children) or a component at the end of this
// frame, or `delay` seconds of game time later.
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }
// Same, for handles; an empty or dead handle destroys nothing.
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.0f) {
  static_assert(!std::is_const_v<T>, "a Ref<const T> cannot destroy what it points at");
  Destroy(static_cast<Object*>(ref.Get()), delay);
}

// Copies a template hierarchy into the active scene (or under `parent`). References
// inside the copy that pointed into the template point into the copy.
SceneObject& Clone(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Clone(const SceneObject& original, const Vec3& position, const Quat& rotation,
                   Transform* parent = nullptr);
// Copies the component's object and returns the matching component of the copy.
template <class T>
T& Clone(const T& component, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
template <class T>
T& Clone(const T& component, Transform* parent = nullptr);

// Keeps a root object (and its children) alive across scene loads.
void KeepAcrossLoads(SceneObject& object);

// Finds see objects whose destroy is queued until it runs at the end of the frame.
// First active object with this exact tag, or null.
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
// First active object with this name, or null.
SceneObject* FindByName(std::string_view name);

// First component of type T on an active object (optionally also inactive ones).
template <class T>
T* FindComponent(bool includeInactive = false) {
  T* found = nullptr;
  World::Current().ForEachObject([&](SceneObject& o) {
    if (found || (!includeInactive && !o.IsActiveInHierarchy()) || o.IsDestroyed()) return;
    found = o.GetComponent<T>();
  });
  return found;
}
template <class T>
std::vector<T*> FindComponents(bool includeInactive = false) {
  std::vector<T*> out;
  World::Current().ForEachObject([&](SceneObject& o) {
    if ((!includeInactive && !o.IsActiveInHierarchy()) || o.IsDestroyed()) return;
    for (T* c : o.GetComponents<T>()) out.push_back(c);
  });
  return out;
}

namespace detail {
// Index path of a component inside its hierarchy, for finding its twin in a copy.
Component& Twin(const Component& original, const SceneObject& originalRoot, SceneObject& copyRoot);
}  // namespace detail

template <class T>
T& Clone(const T& component, const Vec3& position, const Quat& rotation, Transform* parent) {
  const SceneObject& src = component.GetSceneObject();
  SceneObject& copy = Clone(src, position, rotation, parent);
  return static_cast<T&>(detail::Twin(component, src, copy));
}
template <class T>
T& Clone(const T& component, Transform* parent) {
  const SceneObject& src = component.GetSceneObject();
  SceneObject& copy = Clone(src, parent);
  return static_cast<T&>(detail::Twin(component, src, copy));
}

}  // namespace engine
