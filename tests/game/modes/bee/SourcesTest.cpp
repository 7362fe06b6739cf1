// Resource sources: one piece per bee that reaches them, shrinking while the
// collider widens, emptied with an effect, their label gone, and their drops.
#include "BeeWorld.h"
#include "game/core/Tags.h"

namespace bee_test {
namespace {

// The tests call ResourceTaken() by hand where they need exact steps, and let real bees fly where
// the meeting of bee and source is the point.
class Sources : public BeeWorld {
 protected:
  int Drops() const { return static_cast<int>(FindComponents<DropItem>().size()); }
};

TEST_F(Sources, ASourceShrinksPieceByPieceWhileItsColliderWidens) {
  Colony(1, Vec3(-20, 0, -20));
  ResourceObject& s = Source(Vec3(5, 0, 5), 10);
  Ready();
  Frame();
  auto* label = LabelOf<Thistlebay::UI::ResourceObjUI>(s.GetSceneObject());
  ASSERT_TRUE(label);
  EXPECT_EQ(Text(label->_resAmountTMP), "10");
  // Scale and collider width (start width 1.4) after each piece.
  const float scale[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
  // The width stays at 1.4 down to scale 0.8, then grows as 1.4 * (1.8 - scale). At scale 0.7 that
  // gives 1.4 * 1.1 = 1.54, and at 0.1 it gives 1.4 * 1.7 = 2.38.
  const float width[] = {1.4f, 1.4f, 1.54f, 1.68f, 1.82f, 1.96f, 2.1f, 2.24f, 2.38f};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    s.ResourceTaken();
    EXPECT_NEAR(s.GetTransform().GetLocalScale().x, scale[i], 1e-5f);
    EXPECT_NEAR(s.GetTransform().GetLocalScale().y, scale[i], 1e-5f);
    EXPECT_NEAR(s._boxCollder->GetSize().x, width[i], 1e-4f);
    EXPECT_NEAR(s._boxCollder->GetSize().z, width[i], 1e-4f);
    EXPECT_FLOAT_EQ(s._boxCollder->GetSize().y, 3.0f);
  }
  EXPECT_EQ(Text(label->_resAmountTMP), "1");

  // The tenth piece empties it: effect, gone with its label.
  Ref<ResourceObject> ref(&s);
  // Both refs are taken while the objects live, because they turn empty once their objects are
  // destroyed, whereas a plain pointer would dangle.
  Ref<Thistlebay::UI::ResourceObjUI> labelRef(label);
  // Effects() must be empty before the last piece, so that the single 0.35 found afterwards can
  // come from nothing else.
  Run(2.5f);  // earlier effects are over
  ASSERT_TRUE(Effects().empty());
  s.ResourceTaken();
  // The source can still be read here because its object goes with the next frame; after Frame()
  // the test asks the refs alone.
  EXPECT_FALSE(s.IsAlive());
  EXPECT_NEAR(s.GetTransform().GetLocalScale().x, 0.1f, 1e-5f) << "below 10 % it keeps its last look";
  EXPECT_EQ(Effects(), std::vector<float>{0.35f}) << "the spawn effect plays";
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(labelRef);
}

TEST_F(Sources, TheLastPieceSendsTheBeesStillFlyingThereHome) {
  Colony(3);
  ResourceObject& s = Source(Vec3(3, 0, 0), 1);
  Ready();
  Frame(2);
  // Room for 100 pieces keeps the load limit from holding bees back, so the queen may send more
  // bees than the one piece can serve.
  queen->resAmountCapacity = 100;
  Tap();
  // One target gets one bee per wave. With waves 0.8 s apart, three bees would leave at 0, 0.8 and
  // 1.6 s, all within 1.7 s.
  Run(1.7f);
  ASSERT_TRUE(RunUntil([&] { return BeesOut() == 0; }, 15.0f));
  EXPECT_EQ(queen->currentWorkerCount, 3);
  EXPECT_EQ(queen->currentResAmount, 1) << "one piece was all it had";
  EXPECT_TRUE(queen->targetResources.empty());
  (void)s;
}

TEST_F(Sources, DropsFollowTheChanceAndTheRange) {
  Colony(1, Vec3(-20, 0, -20));
  Ready();
  Frame();
  // lo and hi are the inclusive drop range given to the source; minSeen and maxSeen are the
  // extremes that forty runs must show.
  struct Case {
    bool dropable;
    float chance;
    int lo, hi;
    int minSeen, maxSeen;
  } cases[] = {
      {true, 1.0f, 1, 3, 1, 3},
      {true, 1.0f, 2, 2, 2, 2},
      {true, 0.0f, 1, 3, 0, 0},
      {false, 1.0f, 1, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dropable << " " << c.chance << " " << c.lo << "-" << c.hi);
    // The start values lie outside any expected count, so the first run replaces both.
    int lo = 99, hi = -1;
    bool seen[4] = {};
    // If the amounts 1, 2 and 3 are equally likely, forty runs miss one of them with a chance of
    // about 3 * (2/3)^40, or three in ten million.
    for (int run = 0; run < 40; ++run) {
      ResourceObject& s = Source(Vec3(5, 0, 5), 1);
      s._isDropable = c.dropable;
      s._dropChance = c.chance;
      s._minDropAmount = c.lo;
      s._maxDropAmount = c.hi;
      s._dropItemType = ResourceDropItem::Pollen;
      Frame();
      // The difference around the call counts this source's drops alone; with one piece of stock,
      // a single ResourceTaken() empties it.
      const int before = Drops();
      s.ResourceTaken();
      const int n = Drops() - before;
      lo = std::min(lo, n), hi = std::max(hi, n);
      if (n >= 0 && n < 4) seen[n] = true;
      // Each drop is checked and then removed, so a later run does not check it again.
      for (DropItem* d : FindComponents<DropItem>()) {
        EXPECT_EQ(d->GetDropType(), ResourceDropItem::Pollen);
        EXPECT_TRUE(d->GetSceneObject().CompareTag(tags::SecondaryCurrency));
        Destroy(d->GetSceneObject());
      }
      Frame();
    }
    EXPECT_EQ(lo, c.minSeen);
    EXPECT_EQ(hi, c.maxSeen);
    if (c.lo == 1 && c.hi == 3 && c.chance > 0 && c.dropable) {
      EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
    }
  }
  // A kind without a template logs and drops nothing.
  LogCapture log;
  ResourceObject& s = Source(Vec3(5, 0, 5), 1);
  s._isDropable = true;
  // A chance of 1 makes sure the drop is attempted, so the missing template is what stops it.
  s._dropChance = 1.0f;
  s._dropItemType = ResourceDropItem::Metal;
  Frame();
  s.ResourceTaken();
  EXPECT_EQ(log.Count("Missing Metal prefab!!!"), 1);
  EXPECT_EQ(Drops(), 0);
}

TEST_F(Sources, OnlyABeeOnItsWayToASourceTakesAPiece) {
  Colony(1, Vec3(-20, 0, -20));
  ResourceObject& s = Source(Vec3(5, 0, 5), 10);
  Ready();
  Frame();
  SceneObject* tmpl = AssetStore::LoadTemplate(kBeeTemplate);
  // The bee starts 4 units from the source. Its state is set after its first frame, so nothing
  // done in that frame can replace the state under test.
  const auto bee = [&](FollowTarget::UnitState state) -> FollowTarget& {
    FollowTarget& b = Clone(*tmpl->GetComponent<FollowTarget>(), Vec3(5, 0, 9), Quat(1, 0, 0, 0));
    b.SetOwner(queen);
    b.GetSceneObject().SetActive(true);
    Frame();
    b.SetState(state);
    return b;
  };
  // Passing through in another state takes nothing.
  FollowTarget& back = bee(FollowTarget::UnitState::ReturnFromStorage);
  back.targetResource = &s;
  back._target = &s.GetTransform();
  Run(1.5f);
  EXPECT_EQ(s._hp, 10);
  // The first bee is removed so that a piece missing later can be put down to the second.
  Destroy(back.GetSceneObject());
  // One flying home still in ToResource, crossing the source, takes a piece there.
  FollowTarget& crossing = bee(FollowTarget::UnitState::ToResource);
  // The bee is marked as returning but is still in ToResource: the state, not this flag, decides
  // whether it takes a piece.
  crossing.isReturning = true;
  crossing._target = &s.GetTransform();
  ASSERT_TRUE(RunUntil([&] { return s._hp < 10; }, 3.0f));
  EXPECT_EQ(s._hp, 9);
  EXPECT_TRUE(crossing.IsReturnWithResource());
  EXPECT_TRUE(crossing.isHasResource);
}

}  // namespace
}  // namespace bee_test
