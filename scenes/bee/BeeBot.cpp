#include "scenes/bee/BeeBot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Tags.h"
#include "game/land/LandBuySlot.h"
#include "game/modes/bee/colony/EggBox.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/bee/colony/SpiderNet.h"
#include "game/modes/bee/colony/StorageBox.h"
#include "game/modes/bee/shops/Shop.h"
#include "game/modes/bee/sources/GardeningPlot.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/trade/CurrencyCollector.h"
#include "game/trade/DropItem.h"
#include "game/trade/StallBox.h"
#include "scenes/BotTouch.h"

namespace islehaul::bee {
namespace {
using engine::Vec2;
using engine::Vec3;

constexpr float kStickTravel = 80.0f;  // canvas units of drag: nearly full tilt

float Flat(const Vec3& a, const Vec3& b) { return engine::math::Distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

int* CountFor(CurrencyCollector& w, ResourceDropItem item) {
  switch (item) {
    case ResourceDropItem::Seed:
      return &w.seedAmount;
    case ResourceDropItem::Pollen:
      return &w.pollenAmount;
    case ResourceDropItem::Rock:
      return &w.rockAmount;
    case ResourceDropItem::Metal:
      return &w.metalAmount;
    default:
      return nullptr;
  }
}

bool BeesHome(const PlayerController& q) { return q.currentWorkerCount >= q.workerCount; }
}  // namespace

BeeBot& BeeBot::Instance() {
  static BeeBot bot;
  return bot;
}

void BeeBot::Install() { engine::App::Current().SetInputSource(&Instance()); }

void BeeBot::Reset() {
  pressed_ = false;
  hasGoal_ = false;
  restUntil_ = engine::Time::GetTimeAsDouble() + 1.0;
  activity_ = "idle";
}

BeeBot::Goal BeeBot::Choose() {
  PlayerController& q = *PlayerController::Instance();
  CurrencyCollector* wallet = q.GetCurrencyCollector();
  const Vec3 at = q.GetTransform().GetPosition();
  const int coins = wallet ? wallet->CoinAmount() : 0;
  const auto nearest = [&](const std::vector<Vec3>& points) {
    float best = std::numeric_limits<float>::max();
    Vec3 out(0.0f);
    for (const Vec3& p : points)
      if (Flat(p, at) < best) best = Flat(p, at), out = p;
    return std::pair(best, out);
  };

  const bool full = q.IsMaxCapacity();
  // Too little room for a piece from every bee: gathering would strand them.
  const bool cannotGather = full || q.LeftCapacity() < q.workerCount;
  std::vector<Vec3> boxes;  // where the load can go: egg boxes, then the net
  for (EggBox* box : engine::FindComponents<EggBox>()) boxes.push_back(box->GetTransform().GetPosition());
  if (boxes.empty())
    for (SpiderNet* net : engine::FindComponents<SpiderNet>()) boxes.push_back(net->GetTransform().GetPosition());

  // Spend first. Land opens new sources and an egg box: the first tile comes before
  // any shop level, later the cheaper of the two.
  int tilesBought = 0;
  LandBuySlot* tile = nullptr;
  for (LandBuySlot* slot : engine::FindComponents<LandBuySlot>()) {
    if (slot->isUnlocked) ++tilesBought;
    if (slot->IsShowBuyable() && !slot->isUnlocked && (!tile || slot->leftPrice < tile->leftPrice)) tile = slot;
  }
  if (tile && coins >= static_cast<int>(tile->leftPrice) + 1)
    return {tile->GetTransform().GetPosition(), 0.6f, 2.2f, "land " + tile->GetSceneObject().GetName()};
  if (!tile || tilesBought > 0)
    for (Shop* shop : engine::FindComponents<Shop>())
      if (!shop->IsMax() && shop->_currentItem && coins >= static_cast<int>(shop->_currentItem->leftPrice) + 1)
        return {shop->GetTransform().GetPosition(), 0.6f, 3.2f, "shop " + shop->GetSceneObject().GetName()};
  // Items to sell.
  if (wallet) {
    const std::vector<Thistlebay::Gardening::GardeningPlot*> plots =
        engine::FindComponents<Thistlebay::Gardening::GardeningPlot>();
    const bool plotEmpty = std::any_of(plots.begin(), plots.end(), [](auto* p) { return p->IsEmpty(); });
    StallBox* best = nullptr;
    int most = 0;
    for (StallBox* stall : engine::FindComponents<StallBox>()) {
      int* count = CountFor(*wallet, stall->GetItemType());
      // Seeds are worth more planted while a plot waits.
      if (!count || (stall->GetItemType() == ResourceDropItem::Seed && plotEmpty)) continue;
      if (*count > most) most = *count, best = stall;
    }
    // With a full load the bees rest: a good time to sell whatever is held.
    if (best && (most >= 3 || (cannotGather && boxes.empty())))
      return {best->GetTransform().GetPosition(), 1.0f, 0.3f, "sell at " + best->GetSceneObject().GetName()};
    if (wallet->SeedAmount() > 0)
      for (auto* plot : plots)
        if (plot->IsEmpty())
          return {plot->GetTransform().GetPosition(), 0.8f, 0.3f, "plant " + plot->GetSceneObject().GetName()};
  }
  // Pickups: near ones once the bees are home; any, when the bees cannot gather anyway.
  std::vector<Vec3> pickups;
  for (engine::SceneObject* coin : engine::FindAllWithTag(tags::Coin))
    pickups.push_back(coin->GetTransform().GetPosition());
  for (DropItem* drop : engine::FindComponents<DropItem>())
    if (drop->GetDropType() != ResourceDropItem::Minion) pickups.push_back(drop->GetTransform().GetPosition());
  if (auto [d, p] = nearest(pickups);
      !pickups.empty() && ((d < 14.0f && BeesHome(q)) || (cannotGather && boxes.empty())))
    return {p, 0.6f, 0.0f, "pick up"};
  // The storage box holds pieces, the queen has room and a box to take them to.
  if (!boxes.empty())
    for (StorageBox* box : engine::FindComponents<StorageBox>())
      if (box->GetStorageCount() >= 5 && q.LeftCapacity() >= 5 && BeesHome(q))
        return {box->GetTransform().GetPosition(), 1.2f, 0.5f, "empty the storage box"};
  // A load to hand over.
  if (q.currentResAmount >= std::min(12, q.resAmountCapacity))
    if (auto [d, p] = nearest(boxes); !boxes.empty())
      return {p + engine::math::Normalize(at - p + Vec3(0.01f)) * 1.5f, 0.8f, 9.0f, "feed a box"};
  // Full with nowhere to go: wait by the worker queens' fields, where drops turn up.
  if (full) return {Vec3(0.0f, 0.0f, 12.0f), 1.0f, 3.0f, "wait"};
  // Gather at the nearest source, from just beside it, while the queen has room for
  // a piece from every bee: bees holding pieces wait at a full queen and cannot be
  // sent to feed a box.
  if (q.LeftCapacity() < q.workerCount) return {Vec3(0.0f, 0.0f, -2.0f), 1.0f, 3.0f, "wait"};
  std::vector<Vec3> sources;
  for (ResourceObject* r : engine::FindComponents<ResourceObject>())
    if (r->IsAlive() && (r->targetWorker == nullptr || r->targetWorker.Get() == &q))
      sources.push_back(r->GetTransform().GetPosition());
  if (auto [d, p] = nearest(sources); !sources.empty()) {
    // From the side on the ground's x, so that the queen and her labels do not hide
    // the flower and the bees working it from the camera.
    const Vec3 side(at.x < p.x ? -1.0f : 1.0f, 0.0f, 0.0f);
    return {p + side * 2.4f, 0.8f, 8.0f, "gather"};
  }
  return {Vec3(0.0f, 0.0f, -2.0f), 1.0f, 3.0f, "wait"};
}

bool BeeBot::AimPress() {
  // A thumb's place below the queen; the press goes to the free point nearest it.
  const Vec2 size = engine::Input::GetScreenSize();
  const Vec2 preferred(0.5f * size.x, 0.306f * size.y);
  if (std::optional<Vec2> at = BotTouch::FreePointNear(preferred)) {
    pressAt_ = *at;
    return true;
  }
  engine::UiSystem::Current().FailTap("no point below the queen is free of buttons to press");
  return false;
}

bool BeeBot::Drive(engine::InputFrame& frame, const Vec3& to, float reach) {
  const PlayerController& q = *PlayerController::Instance();
  Vec3 d = to - q.GetTransform().GetPosition();
  d.y = 0.0f;
  const float dist = engine::math::Length(d);
  if (dist <= reach) return true;
  // Ease in near the goal so that the queen stops on it.
  const float tilt = std::clamp(dist / 2.5f, 0.35f, 1.0f);
  const Vec3 dir = d / dist;
  // Kept between frames: finding it walks the whole world.
  if (!canvas_ || !canvas_->IsActiveAndEnabled()) canvas_ = engine::FindComponent<engine::Canvas>();
  const float scale = canvas_ ? canvas_->GetScaleFactor() : 1.0f;
  if (!pressed_) {
    if (!AimPress()) return false;
    frame.pointerPressed = true;
    frame.pointerPosition = pressAt_;
    pressed_ = true;
    return false;
  }
  // The world's x runs across the screen and z up it (the camera looks along +z).
  frame.pointerPosition = pressAt_ + Vec2(dir.x, dir.z) * kStickTravel * tilt * scale;
  return false;
}

void BeeBot::Sample(engine::InputFrame& frame) {
  frame.Clear();
  PlayerController* q = PlayerController::Instance();
  if (!q) {
    if (pressed_) frame.pointerReleased = true;
    pressed_ = false;
    sceneStamp_ = 0;
    return;
  }
  if (q->GetId() != sceneStamp_) {
    sceneStamp_ = q->GetId();
    Reset();
  }
  const double now = engine::Time::GetTimeAsDouble();
  if (!hasGoal_) {
    if (now < restUntil_) {
      // Resting: a queen still next to targets with bees in hand sends them again.
      if (goal_.what == "gather" && q->currentWorkerCount > 0 && q->IsAnyTargetAvailable() && !q->IsMaxCapacity() &&
          BeesHome(*q) && static_cast<int64_t>(now * 60.0) % 90 == 0 && AimPress()) {
        frame.pointerPressed = frame.pointerReleased = true;
        frame.pointerPosition = pressAt_;
      }
      // A box being fed: keep sending while pieces and bees are in hand.
      if (goal_.what == "feed a box" && q->currentResAmount > 0 && q->currentWorkerCount > 0 &&
          static_cast<int64_t>(now * 60.0) % 120 == 0 && AimPress()) {
        frame.pointerPressed = frame.pointerReleased = true;
        frame.pointerPosition = pressAt_;
      }
      return;
    }
    goal_ = Choose();
    if (std::getenv("BEEBOT_DEBUG")) {
      const Vec3 p = q->GetTransform().GetPosition();
      std::fprintf(stderr,
                   "t=%.1f at (%.1f %.1f %.1f) goal %s (%.1f %.1f) bees %d/%d load %d/%d targets %zu coins %d\n", now,
                   p.x, p.y, p.z, goal_.what.c_str(), goal_.point.x, goal_.point.z, q->currentWorkerCount,
                   q->workerCount, q->currentResAmount, q->resAmountCapacity, q->targetResources.size(),
                   q->GetCurrencyCollector() ? q->GetCurrencyCollector()->CoinAmount() : -1);
    }
    hasGoal_ = true;
    goalStarted_ = now;
    activity_ = goal_.what;
  }
  if (Drive(frame, goal_.point, goal_.reach) || now - goalStarted_ > 20.0) {
    // Lifting the finger stops the queen and releases her bees over what is in range.
    if (pressed_ || AimPress()) {
      frame.pointerReleased = true;
      frame.pointerPosition = pressAt_;
      if (!pressed_) frame.pointerPressed = true;  // already there: a tap releases too
    }
    pressed_ = false;
    hasGoal_ = false;
    restUntil_ = now + goal_.stay;
  }
}

}  // namespace islehaul::bee
