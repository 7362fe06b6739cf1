/*
 * Gives each test an app with its own scene and puts fakes in place of the analytics services
 * before the analytics component is created. A test adds its tiles with AddTile, calls StartLands
 * to build the tiers from them, then acts through the tiles' slots and reads prices from the slots
 * and reported events from `sent`. Tiles meant for the tier list have to be added before
 * StartLands, which builds it from the platforms under the group. The fakes write into the
 * fixture's own record, so the factory is removed when the test ends.
 */
#pragma once
// A small island for the land tests: platforms with their tile, adjacency detector
// and child groups, a land manager over them, and fake analytics services that
// keep what they were sent.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AnalyticManager.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/land/AdjecentDetector.h"
#include "game/land/LandBuySlot.h"
#include "game/land/LandManager.h"
#include "game/land/Platform.h"

namespace land_test {

using namespace engine;
using Thistlebay::Map::Platform;

inline constexpr const char* kOwnedLandTag = tags::OwnedLand;

// Plain pointers that own nothing, gathered so that tests can reach the parts directly. A copy
// refers to the same scene objects, which lets AddTile fill a local Tile and store a copy of it.
struct Tile {
  SceneObject* obj = nullptr;
  Platform* platform = nullptr;
  LandBuySlot* slot = nullptr;
  AdjecentDetector* adjacency = nullptr;
  SceneObject *land = nullptr, *env = nullptr, *price = nullptr, *priceTag = nullptr, *obstacle = nullptr,
              *buyBox = nullptr, *detector = nullptr, *notice = nullptr;
  TextLabel3D* label = nullptr;
  std::vector<SceneObject*> pieces;
};

// Social events as the fake service got them: name and "fb_level".
struct SentEvents {
  std::vector<std::pair<std::string, int>> social;
  std::vector<std::string> publisher;
};

class FakeSocial : public SocialService {
 public:
  explicit FakeSocial(SentEvents& sent) : sent_(sent) {}
  bool IsInitialized() const override { return true; }
  // Completes inside the call itself, so no frames have to run before the service counts as ready.
  void Init(std::function<void()> onComplete, std::function<void(bool)>) override {
    if (onComplete) onComplete();
  }
  void ActivateApp() override {}
  void LogAppEvent(const std::string& name, std::optional<float>, const Parameters& p) override {
    auto it = p.find("fb_level");
    // -1 marks an event sent without the level parameter and keeps it apart from a real count of
    // 0.
    sent_.social.emplace_back(name, it == p.end() ? -1 : it->second);
  }
  void SetShown(bool) override {}

 private:
  // Belongs to the fixture, so the service must not log anything once the fixture is gone.
  SentEvents& sent_;
};
class FakePublisher : public PublisherAnalyticsService {
 public:
  explicit FakePublisher(SentEvents& sent) : sent_(sent) {}
  void ReportGameStart() override {}
  void LogEvent(const std::string& name) override { sent_.publisher.push_back(name); }
  void HideDebugOverlay() override {}

 private:
  SentEvents& sent_;
};
// Does nothing; together with FakeAttribution it fills the two service slots whose calls the land
// tests do not look at.
class FakeProgressionAnalytics : public ProgressionAnalyticsService {
 public:
  void Initialize() override {}
  void AddProgressionEvent(ProgressionStatus, const std::string&, const std::string&) override {}
};
class FakeAttribution : public AttributionService {
 public:
  void Start(const Config&, SceneObject&) override {}
};

inline DataSettings::LandCost Cost(int base, int increment) {
  DataSettings::LandCost c;
  c.baseCost = base;
  c.costIncrement = increment;
  return c;
}

class LandScene : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // one physics step per frame

  App app;
  SceneObject* group = nullptr;
  LandManager* lands = nullptr;
  std::deque<Tile> tiles;  // references stay valid as tiles are added
  SentEvents sent;

  void SetUp() override {
    Log::SetPrinting(false);
    // Has to come before the AddComponent below, so that the manager gets the fakes when it asks
    // for its services.
    AnalyticManager::SetServiceFactory([this] {
      AnalyticManager::Services s;
      s.attribution = std::make_shared<FakeAttribution>();
      s.progression = std::make_shared<FakeProgressionAnalytics>();
      s.social = std::make_shared<FakeSocial>(sent);
      s.publisher = std::make_shared<FakePublisher>(sent);
      return s;
    });
    SceneObject::Create("Analytics").AddComponent<AnalyticManager>();
    group = &SceneObject::Create("Platforms");
  }
  // The factory is static and its lambda holds this fixture's pointer, which would dangle in the
  // next test.
  void TearDown() override { AnalyticManager::SetServiceFactory(nullptr); }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) app.Frame(kStep);
  }

  static SceneObject& Child(SceneObject& parent, const std::string& name, bool active = true) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    o.SetActive(active);
    return o;
  }

  // One platform with its tile, 4 units apart along X by index.
  Tile& AddTile(int tier, int envPieces = 0) {
    Tile t;
    // Taken before the tile is stored, so the first tile is P0 at x = 0 and the third is P2 at x =
    // 8.
    const int index = static_cast<int>(tiles.size());
    t.obj = &Child(*group, "P" + std::to_string(index));
    t.obj->GetTransform().SetPosition(Vec3(4.0f * static_cast<float>(index), 0, 0));
    // Hidden at first, so that a test can see a purchase or a load switch the land on.
    t.land = &Child(*t.obj, "Land", false);
    t.env = &Child(*t.obj, "Env");
    for (int i = 0; i < envPieces; ++i) t.pieces.push_back(&Child(*t.env, "Piece" + std::to_string(i), false));
    t.price = &Child(*t.obj, "Price");
    t.priceTag = &Child(*t.price, "PriceTag", false);
    t.label = &t.priceTag->AddComponent<TextLabel3D>();
    t.obstacle = &Child(*t.obj, "Obstacle");
    auto& obstacle = t.obstacle->AddComponent<NavObstacle>();
    t.buyBox = &Child(*t.obj, "BuyBox");
    t.buyBox->SetTag(tags::LandSlot);
    auto& box = t.buyBox->AddComponent<BoxCollider>();
    box.SetSize(Vec3(2.0f));
    box.SetTrigger(true);
    t.detector = &Child(*t.obj, "Detector");
    auto& near = t.detector->AddComponent<BoxCollider>();
    near.SetSize(Vec3(3.0f));
    near.SetTrigger(true);
    auto& hits = t.detector->AddComponent<HitDetector>();
    hits._tagFilter = kOwnedLandTag;
    t.notice = &Child(*t.obj, "Notice", false);

    // The components are created first and wired afterwards. No frame runs inside AddTile, so the
    // references are complete before the next Step.
    t.platform = &t.obj->AddComponent<Platform>();
    t.slot = &t.obj->AddComponent<LandBuySlot>();
    t.adjacency = &t.obj->AddComponent<AdjecentDetector>();
    t.platform->_tier = tier;
    t.platform->_landSlot = t.slot;
    t.platform->_landGroup = &t.land->GetTransform();
    t.platform->_environmentGroup = &t.env->GetTransform();
    t.platform->_priceGroup = &t.price->GetTransform();
    // The slot gets this same obstacle, just as slot and adjacency detector share one price tag,
    // so a change made through one is seen by the other.
    t.platform->_navMeshObstacle = &obstacle;
    t.slot->_landObj = t.land;
    t.slot->_envTransformGroup = &t.env->GetTransform();
    t.slot->_buyBoxCollider = &box;
    t.slot->_obstacle = &obstacle;
    t.slot->_priceTagObj = t.priceTag;
    t.slot->_coinNotSufficient = t.notice;
    t.slot->_priceTMP = t.label;
    t.slot->adjecentDetectorObj = t.detector;
    t.adjacency->_priceTagObj = t.priceTag;
    t.adjacency->detector = &hits;
    tiles.push_back(t);
    return tiles.back();
  }

  // The land manager as the truck scene starts it: tier list built from the
  // platforms, tuning handed over before its creation step.
  LandManager& StartLands(std::vector<DataSettings::LandCost> costs, int maxTier = 5) {
    SceneObject& o = SceneObject::Create("LandManager");
    // Kept inactive while it is set up, so the manager does not start without its platforms and
    // costs.
    o.SetActive(false);
    lands = &o.AddComponent<LandManager>();
    lands->_platformGroup = &group->GetTransform();
    lands->_maxTier = maxTier;
    // Comes after the group and the highest tier are set, since the tier list is built from them.
    lands->UpdateTierLand();
    // costs[0] belongs to tier 1; starting land has no price.
    lands->SetData(costs);
    o.SetActive(true);
    // One frame lets the manager start, so a test finds tiers and prices in place on return.
    Step();
    return *lands;
  }

  // Prices still on sale in the tier of `tier`, one per unbought tile.
  std::vector<int> PricesOnSale(int tier) const {
    // Prices come in creation order, and the list is empty once the tier is bought out. Nothing
    // here checks that the tier is the one on sale, so a later tier yields whatever price its
    // slots hold.
    std::vector<int> out;
    for (const Tile& t : tiles)
      if (t.platform->Tier() == tier && !t.slot->isBought) out.push_back(t.slot->price);
    return out;
  }
};

}  // namespace land_test
