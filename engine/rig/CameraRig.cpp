/*
 * Keeps raw pointers to the registered virtual cameras and brains, chooses the live camera by
 * scanning the list on demand, and runs the per-frame update. Since the pointers do not own
 * anything, a component must be removed before it is destroyed.
 */
#include "engine/rig/CameraRig.h"

#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {
template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
  for (T* x : list)
    if (x == item) return;
  list.push_back(item);
}
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == item) {
      list.erase(list.begin() + static_cast<long>(i));
      return;
    }
}
}  // namespace

VirtualCamera* CameraRig::LiveCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : cameras_) {
    // Equal priorities fall back to the larger stamp: of the (priority, stamp) pairs (10, 3), (10,
    // 5) and (5, 9), the second wins.
    if (!best || c->GetPriority() > best->GetPriority() ||
        (c->GetPriority() == best->GetPriority() && c->GetActivationStamp() > best->GetActivationStamp()))
      best = c;
  }
  return best;
}

CameraRig* CameraRig::Find() { return App::HasCurrent() ? App::Current().FindSystem<CameraRig>() : nullptr; }

void CameraRig::Add(VirtualCamera* c) { AddUnique(cameras_, c); }
void CameraRig::Remove(VirtualCamera* c) { Erase(cameras_, c); }
void CameraRig::Add(CameraBrain* b) { AddUnique(brains_, b); }
void CameraRig::Remove(CameraBrain* b) { Erase(brains_, b); }

void CameraRig::AfterFrame() {
  // The pose update runs for all cameras before any brain steps, so no brain sees a half-updated
  // set.
  for (VirtualCamera* c : cameras_) c->UpdatePose();
  // Copy: a brain's step never enables components, but stay safe against list changes.
  std::vector<CameraBrain*> brains = brains_;
  for (CameraBrain* b : brains) b->Step(b->IgnoresTimeScale() ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime());
}

}  // namespace engine
