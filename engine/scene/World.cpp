/*
 * Drives components through creation, enabling, first-active and frame steps, and owns the active
 * and kept scenes. Refresh compares a component's life stage with its flags and runs the steps
 * that are due; newly enabled components wait in pendingStart_ until RunPendingFirstActive merges
 * them into the sorted step lists. Destruction has two phases: lifecycle steps run first, while
 * memory waits in the graveyards until FinishDestroyedObjects has purged the raw pointers to it.
 * Callbacks may create or destroy objects at nearly any point, which is why queues are swapped
 * out, handles are rechecked and list entries become holes.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"

namespace engine {
namespace {

// The creation sequence breaks ties: orders 0 and 0 with sequences 4 and 7 run 4 first. Both
// pointers are dereferenced, so lists must hold no holes when sorted or merged with this.
bool RunsBefore(const Component* a, const Component* b) {
  int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  return oa != ob ? oa < ob : a->GetCreationSequence() < b->GetCreationSequence();
}
}  // namespace

World::World()
    : active_(std::make_unique<Scene>("Untitled", -1, true)),
      kept_(std::make_unique<Scene>("KeptAcrossLoads", -1, true)) {}

World::~World() {
  // Shut down like a scene unload: every object gets its disable and destroy steps.
  for (Scene* s : {active_.get(), kept_.get()})
    for (SceneObject* root : s->RootObjects()) DestroyHierarchy(*root);
  while (!destroyQueue_.empty()) RunDestroys();
  // Needed even when nothing was queued: the direct DestroyHierarchy calls above leave their
  // objects waiting to be released, and the scenes must still exist for that.
  FinishDestroyedObjects();
  active_.reset();
  kept_.reset();
}

// The App owns the world.
World& World::Current() {
  if (!HasCurrent()) {
    Log::Error("No world is running: create an App first");
    std::abort();
  }
  return App::Current().GetWorld();
}
bool World::HasCurrent() { return App::HasCurrent() && App::Current().HasWorld(); }

std::unique_ptr<Scene> World::CreateTemplateScene(std::string name) {
  return std::make_unique<Scene>(std::move(name), -1, false);
}

void World::Reserve(size_t components) {
  for (StepList& l : lists_) l.items.reserve(components);
  pendingStart_.reserve(components);
  startScratch_.reserve(components);
}

// --- lifecycle ----------------------------------------------------------------

void World::Refresh(Component& c) {
  // May be called repeatedly: it acts just on a difference between the life stage and the flags,
  // so a component already in the right state is left alone.
  const ComponentLife& life = c.life_;
  const ComponentLife::Stage stage = life.GetStage();
  if (stage == ComponentLife::Stage::Destroying || stage == ComponentLife::Stage::Destroyed || !c.owner_) return;
  if (c.sequence_ == 0) c.sequence_ = nextSequence_++;
  SceneObject& o = *c.owner_;
  if (o.activeInHierarchy_ && !life.IsCreated()) {
    // An active component met during a hold is parked here; ReleaseLifecycle calls Refresh again,
    // which then goes on to creation and enabling.
    if (holdDepth_ > 0) {
      if (c.HoldCreation()) heldQueue_.push_back(&c);
      return;
    }
    c.RunCreate();
    if (!life.IsCreated()) return;  // its own creation step destroyed it
  }
  // Evaluated after RunCreate, since the creation step may have disabled the component or
  // deactivated its object.
  bool shouldRun = life.IsCreated() && o.activeInHierarchy_ && c.enabled_;
  if (shouldRun && !life.IsEnabled()) {
    c.RunEnable();
    if (c.QueueFirstActive()) pendingStart_.push_back(&c);
  } else if (!shouldRun && life.IsEnabled()) {
    c.RunDisable();
  }
}

void World::ReleaseLifecycle(bool inExecutionOrder) {
  // Nested holds just count down; the outermost release does the work.
  if (--holdDepth_ > 0) return;
  while (!heldQueue_.empty()) {
    if (inExecutionOrder) std::stable_sort(heldQueue_.begin(), heldQueue_.end(), RunsBefore);
    // Handles: a creation step may destroy a later one at once.
    std::vector<Ref<Component>> queue(heldQueue_.begin(), heldQueue_.end());
    // Emptied before any step runs: a creation step that clones something opens and releases its
    // own hold, and must not find this batch still queued.
    heldQueue_.clear();
    for (const Ref<Component>& r : queue)
      if (Component* c = r.Get()) {
        c->ReleaseCreation();
        // Flags are checked again here, so a component whose object was deactivated since it was
        // held is not created now.
        Refresh(*c);
      }
  }
}

void World::OnComponentAttached(Component& c) {
  c.sequence_ = nextSequence_++;
  Refresh(c);
}

void World::OnComponentEnabledChanged(Component& c) { Refresh(c); }

void World::OnActiveChanged(SceneObject& o) {
  Transform* p = o.GetTransform().GetParent();
  // A root has no parent to ask and takes its scene's running state, so objects in a template
  // scene stay inactive.
  bool parentActive = p ? p->GetSceneObject().activeInHierarchy_ : o.scene_->IsRunning();
  RefreshHierarchy(o, parentActive);
}

void World::RefreshHierarchy(SceneObject& top, bool parentActive) {
  // First settle every flag, then run the steps, so callbacks see a consistent tree.
  std::vector<SceneObject*> changed;
  std::vector<std::pair<SceneObject*, bool>> stack{{&top, parentActive}};
  while (!stack.empty()) {
    auto [o, above] = stack.back();
    stack.pop_back();
    bool now = above && o->activeSelf_ && !o->destroyed_;
    if (now != o->activeInHierarchy_) {
      o->activeInHierarchy_ = now;
      changed.push_back(o);
    }
    const auto& kids = o->GetTransform().GetChildren();
    // Pushed in reverse so that they pop in sibling order: a parent comes first, then its first
    // child's whole subtree, then the second child.
    for (size_t i = kids.size(); i-- > 0;) stack.push_back({&kids[i]->GetSceneObject(), now});
  }
  for (SceneObject* o : changed) {
    // Read now rather than recorded earlier, because a callback on a previous object may have
    // switched this one again.
    bool nowActive = o->activeInHierarchy_;
    // Index loop: steps may add components to this object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Deactivation ends routines for good; activation does not bring them back.
      if (!nowActive) c.StopAllRoutines();
      Refresh(c);
    }
  }
}

void World::RunPendingFirstActive() {
  // First-active steps may enable further components, which land in the emptied pendingStart_ and
  // are handled by another round of this same call.
  while (!pendingStart_.empty()) {
    startScratch_.swap(pendingStart_);
    std::stable_sort(startScratch_.begin(), startScratch_.end(), RunsBefore);
    for (size_t i = 0; i < startScratch_.size(); ++i) {
      Component* c = startScratch_[i];
      // The entry is null if the component was freed by a destroy that ran during this pass.
      if (!c || !c->RunFirstActive()) continue;
      // The step may have destroyed its own component, which must then not join the running lists.
      if (c->life_.IsCreated()) newlyStarted_.push_back(c);
    }
    startScratch_.clear();
  }
  if (newlyStarted_.empty()) return;
  // Holes have to go before the merge, since RunsBefore dereferences each entry. Call this method
  // between steps: inside one, CompactRunning does nothing.
  CompactRunning();
  std::stable_sort(newlyStarted_.begin(), newlyStarted_.end(), RunsBefore);
  runningCount_ += newlyStarted_.size();
  for (Component* c : newlyStarted_) c->running_ = true;
  for (int k = 0; k < kListCount; ++k) {
    std::vector<Component*>& list = lists_[k].items;
    const size_t mid = list.size();
    for (Component* c : newlyStarted_)
      if (c->OverriddenSteps() & (1u << k)) list.push_back(c);
    if (list.size() == mid) continue;
    // Both halves are already sorted, so a merge is enough. A newcomer of order 5 joining orders 0
    // and 10 takes index 1 and pushes the 10 to index 2, so the indices are renumbered afterwards.
    std::inplace_merge(list.begin(), list.begin() + static_cast<long>(mid), list.end(), RunsBefore);
    for (size_t i = 0; i < list.size(); ++i) list[i]->listIndex_[k] = static_cast<int>(i);
  }
  newlyStarted_.clear();
}

void World::CompactRunning() {
  // A step walks its list by index: lists close up when the outermost step ends.
  if (stepDepth_ > 0) return;
  for (int k = 0; k < kListCount; ++k) {
    StepList& l = lists_[k];
    if (l.holes == 0) continue;
    size_t w = 0;
    for (size_t r = 0; r < l.items.size(); ++r) {
      if (!l.items[r]) continue;
      // LeaveRunning finds entries by this index, so it has to follow the move: A, null, C becomes
      // A, C, and C's index drops from 2 to 1.
      l.items[r]->listIndex_[k] = static_cast<int>(w);
      l.items[w++] = l.items[r];
    }
    l.items.resize(w);
    l.holes = 0;
  }
}

// One step for every running component that takes it, in order. Index loop over the
// size at the start: components started during the step wait for the next one, and
// components destroyed during it leave holes, so no one is skipped or stepped twice.
void World::RunStep(ListKind list, void (Component::*step)()) {
  const std::vector<Component*>& items = lists_[list].items;
  const size_t n = items.size();
  // While this is above zero, CompactRunning leaves the lists alone, so index i keeps pointing at
  // the same component.
  ++stepDepth_;
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    // Disabled components keep their place in the list and are passed over, so enabling them again
    // needs no new merge.
    if (c && c->life_.IsEnabled()) (c->*step)();
  }
  --stepDepth_;
  CompactRunning();
}

void World::RunFrameStep() { RunStep(kFrameList, &Component::OnFrame); }
void World::RunPhysicsStep() { RunStep(kPhysicsList, &Component::OnPhysicsStep); }
void World::RunLateFrameStep() { RunStep(kLateList, &Component::OnLateFrame); }

// Application events go to every enabled component of the running scenes; the list
// is taken first, since a handler may create or destroy objects.
template <class F>
void World::SendToEnabled(F&& send) {
  std::vector<Ref<Component>> targets;
  ForEachObject([&](SceneObject& o) {
    for (const auto& c : o.components_)
      if (c->life_.IsEnabled()) targets.emplace_back(c.get());
  });
  // Checked a second time, because an earlier handler may have destroyed or disabled this target.
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->life_.IsEnabled()) send(*c);
}

void World::SendAppPause(bool paused) {
  SendToEnabled([paused](Component& c) { c.OnAppPause(paused); });
}
void World::SendAppQuit() {
  SendToEnabled([](Component& c) { c.OnAppQuit(); });
}

// --- destroy ------------------------------------------------------------------

void World::QueueDestroy(Object& obj, float delay) {
  if (delay > 0.0f) {
    // Stored as a handle with a deadline in game time: at time 10 a delay of 2 falls due at 12. If
    // the object is gone by then, nothing happens.
    delayed_.push_back({RefBase(&obj), Time::GetState().time + delay});
    return;
  }
  if (auto* o = dynamic_cast<SceneObject*>(&obj)) {
    // A second request for the same object is dropped here, so it enters the queue once.
    if (o->destroyQueued_) return;
    o->destroyQueued_ = true;
    destroyQueue_.emplace_back(o);
  } else if (auto* c = dynamic_cast<Component*>(&obj)) {
    if (c->MarkDestroyQueued()) destroyQueue_.emplace_back(c);
  } else if (dynamic_cast<Transform*>(&obj)) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its scene object");
  } else {
    Log::Warningf("Destroy: '{}' is not a scene object or component", obj.GetName());
  }
}

void World::RunDestroys() {
  if (!delayed_.empty()) {
    double now = Time::GetState().time;
    for (size_t i = 0; i < delayed_.size();) {
      if (delayed_[i].at <= now + 1e-9) {
        if (Object* o = delayed_[i].target.GetObject()) QueueDestroy(*o, 0.0f);
        // The last entry fills the gap and i stays put, so the moved entry is checked next. Order
        // among delayed entries is not kept.
        delayed_[i] = delayed_.back();
        delayed_.pop_back();
      } else {
        ++i;
      }
    }
  }
  std::vector<RefBase> batch;
  while (!destroyQueue_.empty()) {
    // Destroy steps may queue more destroys; those go into the swapped-in empty queue and run in
    // the next round of this loop.
    batch.swap(destroyQueue_);
    for (const RefBase& r : batch) {
      Object* obj = r.GetObject();
      if (!obj) continue;
      if (auto* o = dynamic_cast<SceneObject*>(obj)) {
        // An object destroyed along with its parent still resolves through its handle, as its
        // memory is not released yet, so the flag has to be tested.
        if (!o->destroyed_) DestroyHierarchy(*o);
      } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponent(*c);
      }
    }
    batch.clear();
  }
  FinishDestroyedObjects();
  CompactRunning();
}

// Also carries out whatever other destroys are queued or due, not just this object's.
void World::DestroyNow(SceneObject& o) {
  if (!o.destroyed_) DestroyHierarchy(o);
  RunDestroys();
}

void World::LeaveRunning(Component& c) {
  if (!c.running_) return;
  c.running_ = false;
  --runningCount_;
  for (int k = 0; k < kListCount; ++k) {
    int& at = c.listIndex_[k];
    if (at < 0) continue;
    // Leaves a hole instead of erasing, so a step walking the list keeps its positions and the
    // other stored indices stay right.
    lists_[k].items[static_cast<size_t>(at)] = nullptr;
    at = -1;
    ++lists_[k].holes;
  }
}

void World::DestroyComponent(Component& c) {
  // Stops a second pass when the component's own destroy step leads back here.
  if (c.life_.IsDestroyed() || c.life_.GetStage() == ComponentLife::Stage::Destroying) return;
  c.RunDestroy();
  LeaveRunning(c);
  auto& list = c.owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // Ownership moves to the graveyard, so the component outlives this call and c stays valid
      // until FinishDestroyedObjects.
      componentGraveyard_.push_back(std::move(*it));
      list.erase(it);
      ++SceneObject::componentsVersion_;
      break;
    }
}

void World::DestroyHierarchy(SceneObject& top) {
  std::vector<SceneObject*> subtree;
  std::vector<SceneObject*> stack{&top};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    subtree.push_back(o);
    // Both flags are set before any callback runs, so a step that destroys part of this subtree
    // again finds it already taken care of.
    o->destroyed_ = true;
    o->destroyQueued_ = true;
    const auto& kids = o->GetTransform().GetChildren();
    for (size_t i = kids.size(); i-- > 0;) stack.push_back(&kids[i]->GetSceneObject());
  }
  for (SceneObject* o : subtree) {
    o->activeInHierarchy_ = false;
    // Every disable step of the subtree before any destroy step.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.StopAllRoutines();
      c.RunDisable();
    }
  }
  for (SceneObject* o : subtree) {
    // Uses an index and rereads the size, as a destroy step may change the component list while it
    // is walked.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.RunDestroy();
      LeaveRunning(c);
    }
  }
  // The top leaves its parent; everything below goes with it. The objects leave
  // their scene's list in one pass when the destroys are finished.
  top.GetTransform().DetachFromParent();
  // Each scene is noted once, however many of its objects went, so it is asked just once to
  // release them.
  for (SceneObject* o : subtree)
    if (std::find(scenesWithDestroyed_.begin(), scenesWithDestroyed_.end(), o->scene_) == scenesWithDestroyed_.end())
      scenesWithDestroyed_.push_back(o->scene_);
}

void World::FinishDestroyedObjects() {
  // One pass each over the waiting lists and the scenes, however many went.
  auto gone = [](Component* c) { return c->IsDestroyed(); };
  // The test reads the component, so these purges must come before the graveyards are cleared.
  std::erase_if(pendingStart_, gone);
  std::erase_if(heldQueue_, gone);
  std::erase_if(newlyStarted_, gone);
  // The first-active pass may be walking this one: leave holes.
  std::replace_if(
      startScratch_.begin(), startScratch_.end(), [&](Component* c) { return c && gone(c); }, nullptr);
  for (Scene* scene : scenesWithDestroyed_) scene->ReleaseDestroyed(graveyard_);
  scenesWithDestroyed_.clear();
  // Children reference parents through plain pointers only; unhook before freeing.
  for (auto& o : graveyard_) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  graveyard_.clear();
  componentGraveyard_.clear();
}

// --- scenes -------------------------------------------------------------------

void World::RequestLoad(std::string name) { pendingLoad_ = std::move(name); }

bool World::RunPendingLoad() {
  if (pendingLoad_.empty()) return false;
  // Taken out before the builder runs, so a load requested by the new scene's creation steps is
  // kept for the next call instead of being wiped.
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  const SceneBuilder* builder = SceneLoader::Instance().BuilderOf(name);
  if (!builder) {
    Log::Errorf("Scene '{}' is not registered", name);
    // The request is dropped and the active scene stays as it was.
    return false;
  }
  LoadSceneNow(name, SceneLoader::Instance().IndexOf(name), *builder);
  return true;
}

void World::LoadSceneNow(const std::string& name, int buildIndex, const SceneBuilder& builder) {
  for (SceneObject* root : active_->RootObjects()) DestroyHierarchy(*root);
  // Has to finish before active_ is replaced: releasing the destroyed objects still goes through
  // the old scene.
  RunDestroys();
  active_ = std::make_unique<Scene>(name, buildIndex, true);
  // Without the hold, components would be created one by one as the builder attaches them, before
  // the hierarchy is complete and in attach order.
  HoldLifecycle();
  builder(*active_);
  ReleaseLifecycle(true);
  // What the load's own creation steps destroyed (a duplicate singleton) goes now,
  // before it gets a first-active or frame step.
  RunDestroys();
}

// --- free functions -----------------------------------------------------------

void Destroy(Object* object, float delay) {
  if (!object) return;
  World::Current().QueueDestroy(*object, delay);
}

// Climbs to the root first, so passing a nested child keeps its whole hierarchy.
void KeepAcrossLoads(SceneObject& object) { World::Current().Keep(object.GetTransform().GetRoot().GetSceneObject()); }

void World::Keep(SceneObject& root) {
  // Does nothing for a hierarchy that is already kept or that sits in a template scene.
  if (root.scene_ == kept_.get() || !root.scene_->IsRunning()) return;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Only ownership moves between the scenes; the object stays at its address, so parent links
    // and pointers to it remain good.
    auto owned = o->scene_->Release(*o);
    o->scene_ = kept_.get();
    kept_->Adopt(std::move(owned));
    for (Transform* c : o->GetTransform().GetChildren()) stack.push_back(&c->GetSceneObject());
  }
}

// ForEachObject cannot stop early, so the first match is held while the rest pass by. The active
// scene is searched before the kept one.
SceneObject* FindWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  World::Current().ForEachObject([&](SceneObject& o) {
    if (!found && o.IsActiveInHierarchy() && o.CompareTag(tag)) found = &o;
  });
  return found;
}

std::vector<SceneObject*> FindAllWithTag(std::string_view tag) {
  std::vector<SceneObject*> out;
  World::Current().ForEachObject([&](SceneObject& o) {
    if (o.IsActiveInHierarchy() && o.CompareTag(tag)) out.push_back(&o);
  });
  return out;
}

// Matches the whole name exactly and takes no path, unlike Transform::Find; inactive objects are
// passed over.
SceneObject* FindByName(std::string_view name) {
  SceneObject* found = nullptr;
  World::Current().ForEachObject([&](SceneObject& o) {
    if (!found && o.IsActiveInHierarchy() && o.GetName() == name) found = &o;
  });
  return found;
}

}  // namespace engine
