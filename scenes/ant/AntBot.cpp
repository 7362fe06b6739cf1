#include "scenes/ant/AntBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/modes/ant/AntResource.h"
#include "game/modes/ant/AntResourceManager.h"
#include "game/modes/ant/CapacityStoreUI.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/ant/WorkerStoreUI.h"
#include "game/wallet/Currency.h"
#include "scenes/ant/AntStoreGate.h"
#include "scenes/ant/HoleBounds.h"

namespace islehaul::ant {
namespace {
using engine::Vec2;
using engine::Vec3;

constexpr const char* kWorkerButton = "Canvas/BuyWorker";
constexpr const char* kCapacityButton = "Canvas/BuyCapacity";
constexpr float kStickTravel = 70.0f;  // pixels the finger moves from where it pressed
constexpr float kArrived = 1.5f;       // world units from the chosen place
constexpr double kMaxTrip = 12.0;      // seconds before a trip is given up
// At 0.25, 12 units lying 20 away score 12 - 5 = 7 and lose to 8 units lying 2 away, which score
// 7.5.
constexpr float kDetourCost = 0.25f;   // units of food one world unit of travel is worth

template <class T>
T* ButtonAt(const char* path) {
  engine::SceneObject* o = engine::World::Current().GetActiveScene().FindByPath(path);
  return o ? o->GetComponent<T>() : nullptr;
}

// Where the finger likes to press to grab the stick: a right thumb's place, clear
// of the hole and its panel (the press itself goes to the free point nearest it).
Vec2 StickCentre() {
  const Vec2 size = engine::Input::GetScreenSize();
  return Vec2(0.8f * size.x, 0.3f * size.y);
}
}  // namespace

AntBot& AntBot::Instance() {
  static AntBot bot;
  return bot;
}

void AntBot::Install() { engine::App::Current().SetInputSource(&Instance()); }

int AntBot::UnitsNear(const std::vector<Heap>& heaps, const Vec3& at, float reach) {
  int units = 0;
  for (const Heap& h : heaps)
    if (engine::math::Distance(h.position, at) <= reach) units += h.units;
  return units;
}

// The first heap is taken whatever its score, so a negative one can still win; on a tie the
// earlier heap stays. Each heap is scored against the whole list, so the cost grows with the
// square of its length.
std::optional<Vec3> AntBot::RichestPlace(const std::vector<Heap>& heaps, const Vec3& from, float reach) {
  std::optional<Vec3> best;
  float bestScore = 0.0f;
  for (const Heap& h : heaps) {
    const float score = static_cast<float>(UnitsNear(heaps, h.position, reach)) -
                        kDetourCost * engine::math::Distance(h.position, from);
    if (!best || score > bestScore) {
      best = h.position;
      bestScore = score;
    }
  }
  return best;
}

void AntBot::Sample(engine::InputFrame& frame) {
  Think();
  touch_.Sample(frame);
}

void AntBot::Think() {
  HoleSpawner* hole = HoleSpawner::Instance();
  if (!hole) {
    touch_.Reset();
    sceneStamp_ = 0;
    return;
  }
  const double now = engine::Time::GetUnscaledTimeAsDouble();
  if (hole->GetId() != sceneStamp_) {  // a new visit of the scene
    sceneStamp_ = hole->GetId();
    touch_.Reset();
    target_.reset();
    // Both clocks give the new scene half a second before the first tap or plan.
    nextBuy_ = nextPlan_ = now + 0.5;
  }
  if (touch_.IsBusy()) return;
  // The clock moves on only after a tap was made, so a failed attempt is repeated at the next
  // sample.
  if (now >= nextBuy_ && Buy()) {
    nextBuy_ = now + 0.4;
    return;
  }
  Steer(hole->GetTransform().GetPosition(), hole->_resourceDetectRange);
}

bool AntBot::Buy() {
  auto* worker = ButtonAt<WorkerStoreUI>(kWorkerButton);
  auto* capacity = ButtonAt<CapacityStoreUI>(kCapacityButton);
  if (!worker || !capacity || !capacity->_mainCurrency) return false;
  const Currency& store = *capacity->_mainCurrency;
  const bool workerOutOfReach = worker->_cost > store.Max();
  // With a maximum of 20 and a worker at 25, no saving up can pay for the worker, so capacity
  // comes first even while the store isn't full.
  if (AntStoreGate::Affordable(*capacity) && (store.isFull() || workerOutOfReach))
    return touch_.TapObject(kCapacityButton);
  if (AntStoreGate::Affordable(*worker)) return touch_.TapObject(kWorkerButton);
  return false;
}

void AntBot::Steer(const Vec3& holePos, float range) {
  const double now = engine::Time::GetUnscaledTimeAsDouble();
  if (now >= nextPlan_) {
    nextPlan_ = now + 1.0;
    const HoleSpawner* hole = HoleSpawner::Instance();
    // Food is laid in a ring around the hole, past the edge of the ground too, where
    // neither the hole nor the ants can get: heaps there are not worth a trip, and
    // once the hole has left them behind the field is laid afresh around it.
    const HoleBounds* bounds = hole ? hole->GetComponent<HoleBounds>() : nullptr;
    const float edge = bounds ? bounds->halfSize : std::numeric_limits<float>::max();
    std::vector<Heap> heaps;
    if (const AntResourceManager* manager = AntResourceManager::Instance())
      for (const auto& ref : manager->_resources)
        if (const AntResource* r = ref.Get()) {
          const Vec3 at = r->GetTransform().GetPosition();
          if (std::abs(at.x) <= edge && std::abs(at.z) <= edge) heaps.push_back({at, r->Health()});
        }
    const int workers = hole ? hole->WorkerCount() : 1;
    const int here = UnitsNear(heaps, holePos, range - 1.0f);
    // Enough work within reach for everyone: stay. Otherwise go where there is more.
    if (!target_ && here < std::max(8, 3 * workers)) {
      const std::optional<Vec3> place = RichestPlace(heaps, holePos, 0.7f * range);
      if (place && UnitsNear(heaps, *place, 0.7f * range) > here &&
          engine::math::Distance(*place, holePos) > kArrived) {
        target_ = place;
        targetSince_ = now;
      }
    }
  }
  if (target_) {
    Vec3 to = *target_ - holePos;
    to.y = 0.0f;
    if (engine::math::Length(to) <= kArrived || now - targetSince_ > kMaxTrip) {
      target_.reset();
    } else {
      const Vec3 d = engine::math::Normalize(to);
      // The stick's up is the world's forward (+z), its right the world's +x.
      if (!touch_.IsDown())
        touch_.StartDrag(StickCentre());
      else
        touch_.Hold(touch_.GetDragStart() + Vec2(d.x, d.z) * kStickTravel);
      return;
    }
  }
  touch_.Lift();
}

}  // namespace islehaul::ant
