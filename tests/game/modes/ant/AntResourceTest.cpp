// Heaps: units taken one by one, shrinking about their foot, stand points facing
// the hole, and the registry's look-ups, spawning and upkeep.
#include "engine/physics/Physics.h"
#include "game/modes/ant/AntResourceDB.h"
#include "tests/game/modes/ant/AntWorld.h"

namespace ant_test {
namespace {

class AntResourceTest : public AntWorld {};

TEST_F(AntResourceTest, GivesExactlyItsUnitsAndGoesAtTheEndOfTheFrame) {
  Colony();
  AntResource& heap = Heap(Vec3(20, 0, 0), 3);
  Ref<AntResource> ref = &heap;
  Frame();
  ASSERT_EQ(heap.Health(), 3);
  std::string id = "stale";
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(heap.Pickup(id)) << "unit " << i;
    EXPECT_EQ(id, "ant_food");
  }
  // Still here until the frame ends, but empty.
  EXPECT_FALSE(heap.Pickup(id));
  EXPECT_EQ(id, "");
  EXPECT_EQ(logs.Count("Set Size"), 3);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(manager->ResourceCount(), 0);
}

TEST_F(AntResourceTest, HeapWithoutCurrencyRefusesUnits) {
  Colony();
  AntResource& heap = Heap(Vec3(20, 0, 0), 2);
  heap._currency = nullptr;
  Frame();
  std::string id = "x";
  EXPECT_FALSE(heap.Pickup(id));
  EXPECT_EQ(id, "");
  EXPECT_EQ(heap.Health(), 2);
  EXPECT_TRUE(logs.Contains("has no currency"));
}

TEST_F(AntResourceTest, ShrinksByItsCurveAndKeepsItsOriginInPlace) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    Vec3 origin;  // local place of the point that must stay put
  };
  const Case cases[] = {
      {"linear, foot at the root", AnimationCurve::Linear(0.0f, 0.4f, 1.0f, 1.0f), Vec3(0.0f)},
      {"linear, foot off centre", AnimationCurve::Linear(0.0f, 0.4f, 1.0f, 1.0f), Vec3(0.5f, 0.0f, 1.0f)},
      {"constant", AnimationCurve::Constant(0.0f, 1.0f, 1.0f), Vec3(0.5f, 0.0f, 1.0f)},
  };
  Colony();
  float x = 20.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AntResource& heap = Heap(Vec3(x, 0, 0), 4);
    x += 6.0f;
    heap.GetTransform().SetLocalScale(Vec3(2.0f));
    heap._shrinkCurve = c.curve;
    heap._shrinkOrigin->SetLocalPosition(c.origin);
    Frame();
    const Vec3 foot = heap._shrinkOrigin->GetPosition();
    std::string id;
    for (int taken = 1; taken <= 3; ++taken) {
      ASSERT_TRUE(heap.Pickup(id));
      const float expected = 2.0f * c.curve.Evaluate(static_cast<float>(4 - taken) / 4.0f);
      EXPECT_NEAR(heap.GetTransform().GetLocalScale().x, expected, 1e-5f);
      EXPECT_NEAR(math::Distance(heap._shrinkOrigin->GetPosition(), foot), 0.0f, 1e-4f);
    }
  }
}

TEST_F(AntResourceTest, StandPointLiesOnTheSideFacingTheHole) {
  Colony();
  AntResource& heap = Heap(Vec3(10, 0, 4), 3, nullptr, 0.8f);
  Frame();
  const Vec3 from(0.0f);
  const Vec3 centre = heap._collider->GetTransform().GetPosition();
  const Vec3 toHole = math::Normalize(Vec3(from.x - centre.x, 0.0f, from.z - centre.z));
  for (int i = 0; i < 20; ++i) {
    const Vec3 p = heap.GetPickupPos(from);
    Vec3 off = p - centre;
    off.y = 0.0f;
    // On the near side, a skin's width off the surface of the body (the rays run
    // at the height of the body's centre).
    EXPECT_GT(glm::dot(math::Normalize(off), toHole), 0.0f);
    EXPECT_NEAR(math::Length(off), 0.8f + 0.3f, 0.02f);
  }
  // No body to aim at, or standing on the heap itself: its own position.
  EXPECT_EQ(heap.GetPickupPos(centre), heap.GetTransform().GetPosition());
  heap._collider = nullptr;
  EXPECT_EQ(heap.GetPickupPos(from), heap.GetTransform().GetPosition());
}

TEST_F(AntResourceTest, ClosestLooksOnlyInRangeAndTheFirstRegisteredWinsATie) {
  Colony();
  // Far out of the hole's range, so only the flags set here count.
  AntResource& a = Heap(Vec3(30, 0, 5), 2);
  AntResource& b = Heap(Vec3(30, 0, -5), 2);
  AntResource& near = Heap(Vec3(31, 0, 0), 2);
  Frame();
  manager->Register(&a);  // listed once only
  EXPECT_EQ(manager->ResourceCount(), 3);
  const Vec3 probe(30, 0, 0);
  EXPECT_EQ(manager->GetClosestResource(probe), nullptr) << "nothing is in range";
  a.SetInHoleRange(true);
  b.SetInHoleRange(true);
  EXPECT_EQ(manager->GetClosestResource(probe), &a) << "a tie goes to the first registered";
  near.SetInHoleRange(true);
  EXPECT_EQ(manager->GetClosestResource(probe), &near);
  manager->Unregister(&near);
  EXPECT_EQ(manager->GetClosestResource(probe), &a);
}

TEST_F(AntResourceTest, SpawnsOnTheRingAwayFromOthersAndNotWhenCrowded) {
  AssetStore::RegisterTemplate("Ant/Resource/Apple", [this](SceneObject& r) {
    auto& res = r.AddComponent<AntResource>();
    res._currency = food;
    res._maxHealth = 3;
  });
  AssetStore::RegisterTemplate("Ant/Resource/Cookie", [this](SceneObject& r) {
    auto& res = r.AddComponent<AntResource>();
    res._currency = food;
    res._maxHealth = 2;
  });
  AntResourceDB::Instance()->_resources = {"Ant/Resource/Apple", "Ant/Resource/Cookie"};
  Colony();
  manager->_spawnRange = Vec2(5.0f, 12.0f);
  manager->_minResourceDist = 3.0f;
  Frame();
  const Vec3 centre = hole.object->GetTransform().GetPosition();
  for (int i = 0; i < 8; ++i) {
    AntResource* r = manager->SpawnResource();
    ASSERT_TRUE(r);
    const float d = math::Distance(r->GetTransform().GetPosition(), centre);
    EXPECT_GE(d, 5.0f - 1e-4f);
    EXPECT_LE(d, 12.0f + 1e-4f);
  }
  EXPECT_EQ(manager->ResourceCount(), 8);
  Frame();  // first-active registration finds them listed already
  EXPECT_EQ(manager->ResourceCount(), 8);
  for (const auto& a : manager->_resources)
    for (const auto& b : manager->_resources)
      if (a != b) {
        EXPECT_GE(math::Distance(a->GetTransform().GetPosition(), b->GetTransform().GetPosition()), 3.0f);
      }

  // A ring that lies wholly within reach of one heap has no room.
  manager->_spawnRange = Vec2(1.0f, 2.0f);
  manager->_minResourceDist = 50.0f;
  EXPECT_EQ(manager->SpawnResource(), nullptr);
  EXPECT_EQ(manager->ResourceCount(), 8);
}

TEST_F(AntResourceTest, EmptyTemplateListSpawnsNothingAndSaysSo) {
  Colony();
  Frame();
  AntResourceDB::Instance()->_resources.clear();
  EXPECT_EQ(manager->SpawnResource(), nullptr);
  EXPECT_TRUE(logs.Contains("AntResourceDB lists no resource templates"));
  EXPECT_EQ(manager->ResourceCount(), 0);
}

TEST_F(AntResourceTest, UpkeepClearsFarHeapsAndTopsTheFieldUp) {
  AssetStore::RegisterTemplate("Ant/Resource/Apple", [this](SceneObject& r) {
    auto& res = r.AddComponent<AntResource>();
    res._currency = food;
    res._maxHealth = 3;
  });
  AntResourceDB::Instance()->_resources = {"Ant/Resource/Apple"};
  Colony();
  manager->_spawnRange = Vec2(4.0f, 15.0f);
  manager->_minResourceDist = 2.0f;
  manager->_minResourceCount = 5;
  Ref<AntResource> far = &Heap(Vec3(40, 0, 0), 3);
  Ref<AntResource> near = &Heap(Vec3(6, 0, 0), 3);
  Frame(2);
  EXPECT_EQ(manager->ResourceCount(), 2);
  // One pass at most 1.5 s of real time later, also with the game paused.
  Time::SetTimeScale(0.0f);
  Run(1.55f);
  EXPECT_FALSE(far);
  EXPECT_TRUE(near);
  EXPECT_EQ(manager->ResourceCount(), 5);
  for (const auto& r : manager->_resources)
    EXPECT_LE(math::Distance(r->GetTransform().GetPosition(), Vec3(0.0f)), 15.0f + 1e-4f);
}

}  // namespace
}  // namespace ant_test
