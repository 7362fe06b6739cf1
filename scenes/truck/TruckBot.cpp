#include "scenes/truck/TruckBot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Joystick.h"
#include "game/land/LandBuySlot.h"
#include "game/progression/TruckTutorial.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UnlockTruckItem.h"
#include "game/progression/UpgradeShopManager.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/DropHolder.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/truck/WoodWorker.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/truck/TruckParts.h"

namespace islehaul::truck {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kParkDistance = 4.8f;  // from the node: inside the reach, clear of the truck's body
constexpr double kReplan = 0.5;        // seconds between path queries
constexpr const char* kRowPaths[4] = {"Canvas/ShopPanel/SpeedRow/BuyButton", "Canvas/ShopPanel/CapacityRow/BuyButton",
                                      "Canvas/ShopPanel/WorkersRow/BuyButton", "Canvas/ShopPanel/ToolRow/BuyButton"};

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

Vec2 Toward(const Vec3& from, const Vec3& to) {
  Vec2 d(to.x - from.x, to.z - from.z);
  const float n = glm::length(d);
  return n > 1e-4f ? d / n : Vec2(0.0f);
}

Currency* Find(const char* id) {
  CurrencyDB* db = CurrencyDB::Instance();
  return db ? db->GetCurrencyByID(id) : nullptr;
}

int AmountOf(const char* id) {
  Currency* c = Find(id);
  return c ? c->Amount() : 0;
}

engine::SceneObject* ByPath(const char* path) { return engine::World::Current().GetActiveScene().FindByPath(path); }
bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->IsActiveInHierarchy(); }

}  // namespace

TruckBot& TruckBot::Instance() {
  static TruckBot bot;
  return bot;
}

void TruckBot::Install() { engine::App::Current().SetInputSource(&Instance()); }

const char* TruckBot::GoalName(Goal g) {
  switch (g) {
    case Goal::Harvest:
      return "harvest";
    case Goal::Sell:
      return "sell";
    case Goal::BuyTile:
      return "buy tile";
    case Goal::Shop:
      return "shop";
    case Goal::Deliver:
      return "deliver";
    default:
      return "idle";
  }
}

void TruckBot::Reset() {
  truck_ = Truck::Instance();
  spawner_ = WoodCollectorSpawner::Instance();
  nodes_.clear();
  for (ResourceHolder* n : engine::FindComponents<ResourceHolder>(true)) nodes_.emplace_back(n);
  slots_.clear();
  for (LandBuySlot* s : engine::FindComponents<LandBuySlot>(true)) slots_.emplace_back(s);
  shopPanel_ = ByPath("Canvas/ShopPanel");
  taskPanel_ = ByPath("Canvas/TaskPanel");
  fixButton_ = ByPath("Canvas/FixTruckButton");
  bans_.clear();
  lastLoad_ = -1;
  shakeUntil_ = -1.0;
  goal_ = Goal::Idle;
  node_ = nullptr;
  slot_ = nullptr;
  parked_ = false;
  reenter_ = false;
  pushSince_ = -1.0;
  path_ = {};
  pathGoal_ = Vec3(1e9f);
  planAt_ = -1.0;
  stuckCount_ = 0;
  nudgeUntil_ = -1.0;
  taps_.clear();
  touch_.Reset();
  tapWait_ = 0.0;
}

bool TruckBot::Banned(const void* what, double now) const {
  for (const Ban& b : bans_)
    if (b.what == what && b.until > now) return true;
  return false;
}

void TruckBot::BanFor(const void* what, double now, double seconds) {
  std::erase_if(bans_, [now](const Ban& b) { return b.until <= now; });
  bans_.push_back({what, now + seconds});
}

// --- input ----------------------------------------------------------------------

void TruckBot::Sample(engine::InputFrame& frame) {
  Play();
  touch_.Sample(frame);
}

void TruckBot::Play() {
  if (!engine::World::HasCurrent() || engine::World::Current().GetActiveScene().GetName() != "WoodCollect") return;
  Truck* truck = Truck::Instance();
  if (!truck || !WoodCollectorSpawner::Instance()) return;
  if (truck_.Get() != truck) Reset();
  const double now = engine::Time::GetUnscaledTimeAsDouble();
  // The finger is busy with a tap, or more taps wait: the truck stands still meanwhile.
  if (touch_.IsBusy()) return;
  if (!taps_.empty()) {
    touch_.Lift();
    if (now >= tapWait_) {
      const std::string path = taps_.front();
      taps_.erase(taps_.begin());
      // A button that is not up (a panel that did not open) ends the sequence; one
      // that is up but out of a finger's reach fails as a tap.
      const engine::SceneObject* button = ByPath(path.c_str());
      if (!button || !button->IsActiveInHierarchy() || !touch_.TapObject(path)) taps_.clear();
      tapWait_ = now + 0.35;
    }
    return;
  }
  Think(now);
  if (std::getenv("ISLEHAUL_BOT_TRACE") && now >= traceAt_) {
    traceAt_ = now + (std::getenv("ISLEHAUL_BOT_TRACE")[0] == '2' ? 0.1 : 2.0);
    const Vec3 p = truck->GetTransform().GetPosition();
    std::string ws;
    for (const auto& w : truck->GetWorkers())
      if (w)
        ws += fmt::format(
            " w[{} {:.1f},{:.1f} g{} en{} st{} mesh{} v{:.2f} dest{:.1f},{:.1f} par{} busy{} hold{}]",
            static_cast<int>(w->_currentState), w->GetTransform().GetPosition().x, w->GetTransform().GetPosition().z,
            w->_workerGraphic && w->_workerGraphic->IsActiveSelf(), w->_agent && w->_agent->IsActiveAndEnabled(),
            w->_agent && w->_agent->IsStopped(), w->_agent && w->_agent->IsOnNavMesh(),
            w->_agent ? glm::length(w->_agent->GetVelocity()) : -1.0f, w->_agent ? w->_agent->GetDestination().x : 0.0f,
            w->_agent ? w->_agent->GetDestination().z : 0.0f, w->GetTransform().GetParent() != nullptr, w->_isBusy,
            w->_isHolding);
    engine::Log::Infof(
        "trace t={:.1f} load={}/{} id={} coins={} shop={} task={} goal={} pos={:.1f},{:.1f} park={:.1f},{:.1f} "
        "parked={} inRange={} drops={} axes={:.2f},{:.2f}{}",
        now, AmountOf(currency_ids::Wood) + AmountOf(currency_ids::Rock), truck->_capacity.GetValue(),
        spawner_->CurrentCurrencyId(), AmountOf(currency_ids::Coin), Shown(shopPanel_), Shown(taskPanel_),
        GoalName(goal_), p.x, p.z, park_.x, park_.z, parked_, spawner_->_resourceInRange.size(),
        spawner_->_dropResList.size(), axes_.x, axes_.y, ws);
  }
  if ((goal_ == Goal::Idle && now >= shakeUntil_) || !taps_.empty()) {
    touch_.Lift();
    return;
  }
  Steer(axes_);
}

// The joystick is dragged as a finger would: down on the island away from the
// buttons, then held off that point by the axes times the stick's radius.
void TruckBot::Steer(Vec2 axes) {
  const engine::Joystick* stick = spawner_ ? spawner_->_joystick.Get() : nullptr;
  if (!stick || glm::length(axes) < 1e-3f) {
    touch_.Lift();
    return;
  }
  if (!touch_.IsDown()) {
    const Vec2 size = engine::Input::GetScreenSize();
    touch_.StartDrag(Vec2(0.5f * size.x, 0.3f * size.y));
    return;
  }
  touch_.Hold(touch_.GetDragStart() + axes * stick->GetPixelRadius());
}

// --- choices --------------------------------------------------------------------

bool TruckBot::WorkersBusy() const {
  if (truck_ && truck_->IsWorkerWorking()) return true;
  if (!spawner_ || !truck_) return false;
  // A full truck takes no more pieces: nobody will fetch the ones lying about.
  if (AmountOf(currency_ids::Wood) + AmountOf(currency_ids::Rock) >= truck_->_capacity.GetValue()) return false;
  // Pieces that nobody has come for in a while are not going to be fetched.
  if (engine::Time::GetUnscaledTimeAsDouble() - loadChangedAt_ > 6.0) return false;
  // Pieces the workers will still fetch: close to the truck and of the load's kind.
  const Vec3 pos = truck_->GetTransform().GetPosition();
  const std::string& id = spawner_->CurrentCurrencyId();
  for (const auto& d : spawner_->_dropResList) {
    if (!d || FlatDistance(d->GetTransform().GetPosition(), pos) > spawner_->minDropRange) continue;
    const DropHolder* drop = d->GetComponent<DropHolder>();
    if (drop && (id.empty() || drop->GetCurrencyID() == id)) return true;
  }
  return false;
}

bool TruckBot::Harvestable(const ResourceHolder& node, double now) const {
  if (!node.GetSceneObject().IsActiveInHierarchy() || !node.IsAlive() || !node.IsAvailable()) return false;
  if (!truck_ || !truck_->CheckResourceLevel(node) || Banned(&node, now)) return false;
  const std::string& id = spawner_->CurrentCurrencyId();
  return id.empty() || id == node.GetCurrencyId();
}

// The resource the new-truck task asks for next, when a full load of it would pay the
// row; empty otherwise.
std::string TruckBot::WantedForTask() const {
  const UnlockTruck* task = UnlockTruck::Instance();
  if (!task || task->unlockTruckState == 2 || !spawner_) return {};
  for (const auto& row : task->_unlockCostItems) {
    if (!row || row->isCompleted) continue;
    if (!row->isUnlocked || !row->requiredCurrency) return {};
    return row->requiredCurrency->Max() >= row->requiredAmount ? row->requiredCurrency->ID() : std::string();
  }
  return {};
}

ResourceHolder* TruckBot::PickNode(const Vec3& from, double now) {
  std::vector<ResourceHolder*> candidates;
  for (const auto& n : nodes_)
    if (n && Harvestable(*n, now)) candidates.push_back(n.Get());
  // An empty truck goes for what the new-truck task wants, when it can cut it.
  const std::string wanted = WantedForTask();
  if (!wanted.empty() && spawner_->CurrentCurrencyId().empty() &&
      std::any_of(candidates.begin(), candidates.end(),
                  [&](const ResourceHolder* n) { return n->GetCurrencyId() == wanted; }))
    std::erase_if(candidates, [&](const ResourceHolder* n) { return n->GetCurrencyId() != wanted; });
  std::sort(candidates.begin(), candidates.end(), [&](const ResourceHolder* a, const ResourceHolder* b) {
    return FlatDistance(a->GetTransform().GetPosition(), from) < FlatDistance(b->GetTransform().GetPosition(), from);
  });
  int tries = 0;
  for (ResourceHolder* n : candidates) {
    if (++tries > 6) break;
    const Vec3 at = n->GetTransform().GetPosition();
    // A spot a few units off the node, on the side the truck comes from first.
    Vec2 away = Toward(at, from);
    if (away == Vec2(0.0f)) away = Vec2(0.0f, -1.0f);
    const float base = std::atan2(away.y, away.x);
    for (int k = 0; k < 8; ++k) {
      const float a = base + static_cast<float>((k + 1) / 2) * (k % 2 ? 0.785f : -0.785f);
      Vec3 spot = at + Vec3(std::cos(a), 0.0f, std::sin(a)) * kParkDistance;
      Vec3 onMesh;
      if (!engine::NavMesh::SamplePosition(spot, 1.5f, onMesh)) continue;
      // Not right by another tree: its pieces would fall into the truck's bed.
      bool crowded = false;
      for (const auto& other : nodes_)
        if (other && other.Get() != n && other->GetSceneObject().IsActiveInHierarchy() &&
            FlatDistance(other->GetTransform().GetPosition(), onMesh) < 3.6f)
          crowded = true;
      if (crowded) continue;
      engine::NavPath p;
      if (!engine::NavMesh::CalculatePath(from, onMesh, p) || p.status != engine::NavPathStatus::Complete) continue;
      park_ = onMesh;
      return n;
    }
    BanFor(n, now, 30.0);  // no spot to stand at: unreachable for now
  }
  return nullptr;
}

LandBuySlot* TruckBot::PickTile(int coins, bool tutorialOnly, double now) {
  LandBuySlot* best = nullptr;
  float bestDistance = 1e9f;
  const Vec3 pos = truck_->GetTransform().GetPosition();
  const Vec3 tutorialTile = CellCentre(kTutorialTileI, kTutorialTileJ);
  for (const auto& s : slots_) {
    if (!s || !s->GetSceneObject().IsActiveInHierarchy() || !s->IsShowBuyable() || Banned(s.Get(), now)) continue;
    // On sale next to owned land: its price tag is up.
    if (!s->_priceTagObj || !s->_priceTagObj->IsActiveInHierarchy()) continue;
    const Vec3 centre = s->GetTransform().GetPosition();
    if (tutorialOnly && FlatDistance(centre, tutorialTile) > 1.0f) continue;
    if (!tutorialOnly && s->leftPrice > static_cast<float>(coins)) continue;
    const float d = FlatDistance(centre, pos);
    if (d < bestDistance) best = s.Get(), bestDistance = d;
  }
  return best;
}

int TruckBot::PickUpgrade(int coins) const {
  const UpgradeShopManager* shop = UpgradeShopManager::Instance();
  if (!shop) return -1;
  // The new-truck task wants something the tool cannot cut yet: the tool comes first.
  const std::string wanted = WantedForTask();
  bool toolNeeded = !wanted.empty();
  for (const auto& n : nodes_)
    if (n && n->GetCurrencyId() == wanted && truck_->CheckResourceLevel(*n)) toolNeeded = false;
  if (toolNeeded && shop->_upgradeShopItems.size() >= 4) {
    const UpgradeShopUI* tool = shop->_upgradeShopItems[3].upgradeShopItem.Get();
    if (tool && !tool->IsAtMaxLevel() && tool->GetCurrentPrice() <= coins) return 3;
  }
  int best = -1, bestPrice = 0;
  for (size_t k = 0; k < shop->_upgradeShopItems.size() && k < 4; ++k) {
    const UpgradeShopUI* row = shop->_upgradeShopItems[k].upgradeShopItem.Get();
    if (!row || row->IsAtMaxLevel() || row->GetCurrentPrice() > coins) continue;
    if (best < 0 || row->GetCurrentPrice() < bestPrice) best = static_cast<int>(k), bestPrice = row->GetCurrentPrice();
  }
  return best;
}

int TruckBot::DeliverableRow() const {
  const UnlockTruck* task = UnlockTruck::Instance();
  if (!task || task->unlockTruckState == 2) return -1;
  for (size_t k = 0; k < task->_unlockCostItems.size(); ++k) {
    const UnlockTruckItem* row = task->_unlockCostItems[k].Get();
    if (!row || row->isCompleted) continue;
    if (!row->isUnlocked || !row->requiredCurrency) return -1;
    return row->requiredCurrency->Amount() >= row->requiredAmount ? static_cast<int>(k) : -1;
  }
  return -1;
}

// --- deciding -------------------------------------------------------------------

void TruckBot::Think(double now) {
  axes_ = Vec2(0.0f);
  const Vec3 pos = truck_->GetTransform().GetPosition();
  const int coins = AmountOf(currency_ids::Coin);
  const int load = AmountOf(currency_ids::Wood) + AmountOf(currency_ids::Rock);
  if (load != lastLoad_) lastLoad_ = load, loadChangedAt_ = now;
  // Full by the gauge: the load at the truck's capacity, whatever kind it is.
  const bool full = spawner_->IsFullCapacity() || (load > 0 && load >= truck_->_capacity.GetValue());
  const TruckTutorial* tutorial = TruckTutorial::Instance();
  const bool tutorialTileStep = tutorial && !tutorial->IsAllTutorialsRun() && tutorial->TutorialPass() == 2;

  if (now < shakeUntil_) {
    axes_ = shakeDir_;
    return;
  }

  // A panel left open (by a tap that missed its follow-up): close it.
  if (Shown(shopPanel_)) {
    taps_ = {"Canvas/ShopPanel/CloseButton"};
    return;
  }
  if (Shown(taskPanel_)) {
    taps_ = {"Canvas/TaskPanel/CloseButton"};
    return;
  }

  // Keep at the goal under way while it still makes sense.
  switch (goal_) {
    case Goal::Sell:
      if (load == 0) goal_ = Goal::Idle;
      break;
    case Goal::BuyTile: {
      // Short of coins, the truck still drives up to the tutorial's tile (the step asks
      // for the drive); any other tile waits until it can be paid.
      const bool tutorialTile =
          tutorialTileStep && slot_ &&
          FlatDistance(slot_->GetTransform().GetPosition(), CellCentre(kTutorialTileI, kTutorialTileJ)) < 1.0f;
      if (!slot_ || slot_->isBought || (!tutorialTile && slot_->leftPrice > static_cast<float>(coins)))
        goal_ = Goal::Idle;
      break;
    }
    case Goal::Deliver:
      if (DeliverableRow() < 0) goal_ = Goal::Idle;
      break;
    case Goal::Harvest:
      if (full) goal_ = Goal::Idle;
      break;
    default:
      break;
  }
  // A harvest with nothing left to do where the truck stands is over.
  if (goal_ == Goal::Harvest && parked_) {
    const bool nodeDone = !node_ || !Harvestable(*node_, now);
    bool inReach = false;
    for (const auto& r : spawner_->_resourceInRange)
      if (r && Harvestable(*r, now)) inReach = true;
    if (!WorkersBusy() && nodeDone && !inReach) goal_ = Goal::Idle;
    // Standing a long while without the load growing: try elsewhere. A worker that
    // stands about with a piece gets going again once the truck moves, so the truck
    // drives off a little first, as a player would.
    if (load != parkedLoad_) parkedLoad_ = load, parkedSince_ = now;
    if (now - parkedSince_ > 25.0) {
      if (node_) BanFor(node_.Get(), now, 60.0);
      goal_ = Goal::Idle;
      const Vec2 home = Toward(pos, kTruckStart);
      shakeDir_ = home == Vec2(0.0f) ? Vec2(0.0f, 1.0f) : home;
      shakeUntil_ = now + 1.2;
      loadChangedAt_ = -1e9;  // the pieces about are not being fetched
    }
  }

  // On the way to a node that died or grew out of reach: choose again.
  if (goal_ == Goal::Idle || (goal_ == Goal::Harvest && !parked_ && (!node_ || !Harvestable(*node_, now)))) {
    const Goal before = goal_;
    goal_ = Goal::Idle;
    if (full) {
      goal_ = DeliverableRow() >= 0 ? Goal::Deliver : Goal::Sell;
    } else if (tutorialTileStep && (slot_ = PickTile(coins, true, now))) {
      goal_ = Goal::BuyTile;
    } else if (!WorkersBusy()) {
      LandBuySlot* tile = PickTile(coins, false, now);
      const int row = PickUpgrade(coins);
      const UpgradeShopManager* shop = UpgradeShopManager::Instance();
      const int rowPrice =
          row >= 0 ? shop->_upgradeShopItems[static_cast<size_t>(row)].upgradeShopItem->GetCurrentPrice() : 0;
      if (row >= 0 && (!tile || static_cast<float>(rowPrice) < tile->leftPrice)) {
        taps_ = {"Canvas/ShopButton", kRowPaths[row], "Canvas/ShopPanel/CloseButton"};
        goal_ = Goal::Idle;
        return;
      }
      if (tile) {
        slot_ = tile;
        goal_ = Goal::BuyTile;
      }
    }
    if (goal_ == Goal::Idle && DeliverableRow() >= 0) goal_ = Goal::Deliver;
    if (goal_ == Goal::Idle && !WorkersBusy()) {
      if (ResourceHolder* n = PickNode(pos, now)) {
        node_ = n;
        parked_ = false;
        goal_ = Goal::Harvest;
      } else if (load > 0) {
        goal_ = Goal::Sell;
      }
    }
    if (goal_ != before) {
      goalSince_ = now;
      pushSince_ = -1.0;
      reenter_ = false;
      stuckCount_ = 0;
      stuckFrom_ = pos;
      stuckCheck_ = now;
      planAt_ = -1.0;
      if (goal_ != Goal::Idle)
        engine::Log::Infof("Bot: {} at {:.0f} s (coins {}, load {})", GoalName(goal_), now, coins, load);
    }
    if (goal_ == Goal::Idle) return;
  }

  switch (goal_) {
    case Goal::Harvest:
      if (!parked_) {
        axes_ = Drive(park_, now);
        if (FlatDistance(pos, park_) < 0.8f) {
          parked_ = true;
          parkedSince_ = now;
          parkedLoad_ = load;
          axes_ = Vec2(0.0f);
        }
      }
      break;
    case Goal::Sell: {
      // Drive onto the pad; a truck already standing on it backs out and comes in again.
      if (reenter_) {
        const Vec3 out = kFactoryDock + Vec3(0.0f, 0.0f, 7.0f);
        axes_ = Drive(out, now);
        if (FlatDistance(pos, out) < 1.0f) reenter_ = false;
      } else {
        axes_ = Drive(kFactoryDock, now);
        if (FlatDistance(pos, kFactoryDock) < 1.2f) {
          if (pushSince_ < 0.0) pushSince_ = now;
          if (now - pushSince_ > 1.0) reenter_ = true, pushSince_ = -1.0;
        }
      }
      break;
    }
    case Goal::BuyTile: {
      const Vec3 centre = slot_->GetTransform().GetPosition();
      axes_ = Drive(centre, now);
      // The path ends at the edge of owned land; from there push on into the buy area.
      const Vec3 end = path_.corners.empty() ? centre : path_.corners.back();
      if (FlatDistance(pos, end) < 1.2f) {
        axes_ = Toward(pos, centre);
        if (pushSince_ < 0.0) pushSince_ = now;
        if (now - pushSince_ > 8.0) {
          BanFor(slot_.Get(), now, 30.0);
          goal_ = Goal::Idle;
        }
      }
      break;
    }
    case Goal::Deliver: {
      const Vec3 near = kBrokenTruck + Vec3(4.5f, 0.0f, -3.0f);
      axes_ = Drive(near, now);
      if (Shown(fixButton_) && FlatDistance(pos, near) < 2.0f) {
        const int row = DeliverableRow();
        taps_ = {"Canvas/FixTruckButton", "Canvas/TaskPanel/Row" + std::to_string(row) + "/DeliverButton",
                 "Canvas/TaskPanel/CloseButton"};
        axes_ = Vec2(0.0f);
        goal_ = Goal::Idle;
      }
      break;
    }
    default:
      break;
  }
}

// --- steering -------------------------------------------------------------------

Vec2 TruckBot::Drive(const Vec3& to, double now) {
  const Vec3 pos = truck_->GetTransform().GetPosition();
  if (FlatDistance(pathGoal_, to) > 0.5f || now >= planAt_) {
    path_ = {};
    if (!engine::NavMesh::CalculatePath(pos, to, path_)) path_.corners = {pos, to};
    corner_ = 1;
    pathGoal_ = to;
    planAt_ = now + kReplan;
  }
  while (corner_ < path_.corners.size() && FlatDistance(pos, path_.corners[corner_]) < 0.6f) ++corner_;
  if (corner_ >= path_.corners.size()) return Vec2(0.0f);
  Vec2 dir = Toward(pos, path_.corners[corner_]);

  // Not getting anywhere: slide sideways a moment, then give the goal up.
  if (now - stuckCheck_ > 1.5) {
    // Standing at a tile's edge while it is paid for is not being stuck.
    if (FlatDistance(pos, stuckFrom_) < 0.4f && !(goal_ == Goal::BuyTile && pushSince_ >= 0.0)) {
      ++stuckCount_;
      if (stuckCount_ >= 2) nudgeUntil_ = now + 0.6, nudge_ = Vec2(-dir.y, dir.x);
      if (stuckCount_ >= 5) {
        if (goal_ == Goal::Harvest && node_) BanFor(node_.Get(), now, 30.0);
        if (goal_ == Goal::BuyTile && slot_) BanFor(slot_.Get(), now, 30.0);
        goal_ = Goal::Idle;
        stuckCount_ = 0;
      }
    } else {
      stuckCount_ = 0;
    }
    stuckFrom_ = pos;
    stuckCheck_ = now;
  }
  if (now < nudgeUntil_) return nudge_;
  return dir;
}

}  // namespace islehaul::truck
