/*
 * Tracks the ant field through weak lists of resources and boxes, and keeps the area around the
 * hole stocked. Resources enter the list through Register, both from their own activation and from
 * SpawnResource, and workers query it through GetClosestResource. A routine started on first
 * activation runs Upkeep at a fixed interval: it queues far resources for destruction, counts the
 * rest and calls SpawnResource for the shortfall.
 */
#include "game/modes/ant/AntResourceManager.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/modes/ant/AntResource.h"
#include "game/modes/ant/AntResourceDB.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/truck/BaseDeliveredBox.h"

using engine::Vec3;

// A spawned resource is registered twice, by SpawnResource and by its own first activation;
// whichever comes second finds it listed and changes nothing.
void AntResourceManager::Register(AntResource* resource) {
  if (!resource) return;
  for (const auto& r : _resources)
    if (r.Get() == resource) return;
  _resources.emplace_back(resource);
}

void AntResourceManager::Unregister(AntResource* resource) {
  // A resource on its way out may already read as gone; drop those too.
  std::erase_if(_resources, [resource](const engine::Ref<AntResource>& r) { return !r || r.Get() == resource; });
}

void AntResourceManager::RegisterDeliveredBox(BaseDeliveredBox* box) {
  if (!box) return;
  for (const auto& b : _deliveredBoxes)
    if (b.Get() == box) return;
  _deliveredBoxes.emplace_back(box);
}

int AntResourceManager::ResourceCount() const {
  return static_cast<int>(std::count_if(_resources.begin(), _resources.end(), [](const auto& r) { return bool(r); }));
}

namespace {
// Entries that are gone or outside the hole's range are skipped. The strict comparison leaves the
// earlier entry in place when two distances are equal.
template <class T>
T* Closest(const std::vector<engine::Ref<T>>& list, const Vec3& pos) {
  T* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& ref : list) {
    T* item = ref.Get();
    if (!item || !item->CheckValidaty()) continue;
    const float d = engine::math::Distance(item->GetTransform().GetPosition(), pos);
    if (!best || d < bestDistance) {
      best = item;
      bestDistance = d;
    }
  }
  return best;
}
}  // namespace

AntResource* AntResourceManager::GetClosestResource(const Vec3& pos) const { return Closest(_resources, pos); }

BaseDeliveredBox* AntResourceManager::GetClosestDeliverBox(const Vec3& pos) const {
  return Closest(_deliveredBoxes, pos);
}

// Picks the spot before the template, so a crowded ring costs no template lookup. Failing to find
// a spot is not logged, since the next upkeep pass simply tries again.
AntResource* AntResourceManager::SpawnResource() {
  HoleSpawner* hole = HoleSpawner::Instance();
  if (!hole) {
    engine::Log::Error("SpawnResource: no hole in the scene");
    return nullptr;
  }
  const Vec3 centre = hole->GetTransform().GetPosition();
  Vec3 place(0.0f);
  engine::Quat rotation = engine::math::Identity();
  bool found = false;
  for (int attempt = 0; attempt < kSpawnAttempts && !found; ++attempt) {
    // Whole degrees combined with the doubled turn below mean that different draws can share a
    // direction: 45 and 225 both place the resource at 90 degrees, though it faces another way.
    const float yaw = static_cast<float>(engine::Random::Range(0, 360));
    const float r = engine::Random::Range(_spawnRange.x, _spawnRange.y);
    rotation = engine::math::AngleAxisDeg(yaw, engine::math::kUp);
    // The step is taken along the turned forward axis in the turned frame, so the
    // offset points along twice the drawn yaw.
    place = centre + rotation * (rotation * engine::math::kForward) * r;
    // A distance equal to the minimum passes: with the default of 2, a neighbour at 1.9 rejects
    // the spot and one at exactly 2 does not.
    found = std::none_of(_resources.begin(), _resources.end(), [&](const engine::Ref<AntResource>& other) {
      return other && engine::math::Distance(other->GetTransform().GetPosition(), place) < _minResourceDist;
    });
  }
  if (!found) return nullptr;
  AntResourceDB* db = AntResourceDB::Instance();
  engine::SceneObject* prefab = db ? db->GetRandomResource() : nullptr;
  if (!prefab) return nullptr;
  AntResource* resource = engine::Clone(*prefab, place, rotation).GetComponent<AntResource>();
  if (!resource) {
    engine::Log::Errorf("Ant resource template \"{}\" carries no AntResource", prefab->GetName());
    return nullptr;
  }
  // Listing it at once makes the next spawn of the same pass keep its distance from this one.
  Register(resource);
  return resource;
}

void AntResourceManager::OnFirstActive() { StartRoutine(MaintainResourceCount()); }

engine::Routine AntResourceManager::MaintainResourceCount() {
  co_await engine::EndOfFrame();
  for (;;) {
    co_await engine::RealSeconds(kUpkeepInterval);
    Upkeep();
  }
}

void AntResourceManager::Upkeep() {
  HoleSpawner* hole = HoleSpawner::Instance();
  if (!hole) return;
  const Vec3 centre = hole->GetTransform().GetPosition();
  // Counts what stays after this pass. With a minimum of 6 and 4 kept, SpawnResource is called
  // twice; a call that finds no spot leaves the field short until the next pass.
  int kept = 0;
  // Destroys wait for the end of the frame, so this walk is not disturbed by them.
  for (const auto& ref : _resources) {
    AntResource* r = ref.Get();
    // A resource already queued for destruction still reads as live, but counting it would leave
    // the field one short once the frame ends.
    if (!r || r->GetSceneObject().IsDestroyQueued()) continue;
    if (engine::math::Distance(r->GetTransform().GetPosition(), centre) > _spawnRange.y)
      engine::Destroy(r->GetSceneObject());
    else
      ++kept;
  }
  // Keep the field from running dry around a hole that has moved on or eaten it up.
  for (int i = kept; i < _minResourceCount; ++i) SpawnResource();
}
