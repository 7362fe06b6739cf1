// Trigger reports: timing over fixed steps, which pairs report, switching off and
// on, changes made by the callbacks themselves, and the order of reports.
#include <random>
#include <set>

#include "PhysicsFixture.h"
#include "engine/physics/detail/Overlap.h"

namespace physics_test {
namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, EnterAndStayOnFirstStepStayEachStepLeaveOnTheStepAfterSeparation) {
  SceneObject& zone = TriggerBox("Zone", Vec3(0.0f));
  SceneObject& ball = Ball("Ball", Vec3(-5, 0, 0));
  Step();
  EXPECT_EQ(Take(zone), Lines{});

  ball.GetTransform().SetPosition(Vec3(0.0f));
  Step();
  EXPECT_EQ(Take(zone), (Lines{"enter:Ball", "stay:Ball"}));
  EXPECT_EQ(Take(ball), (Lines{"enter:Zone", "stay:Zone"}));

  Step();
  EXPECT_EQ(Take(zone), Lines{"stay:Ball"});
  ball.GetTransform().SetPosition(Vec3(0.8f, 0, 0));  // still inside
  Step();
  EXPECT_EQ(Take(zone), Lines{"stay:Ball"});
  EXPECT_EQ(Take(ball), (Lines{"stay:Zone", "stay:Zone"}));

  ball.GetTransform().SetPosition(Vec3(5, 0, 0));
  Step();
  EXPECT_EQ(Take(zone), Lines{"leave:Ball"});
  EXPECT_EQ(Take(ball), Lines{"leave:Zone"});
  Step();
  EXPECT_EQ(Take(zone), Lines{});
}

// Reports go only to classes that handle them, worked out per class: a handler
// inherited from a base component, a hidden one, and one that takes only stays.
class InheritsRecorder : public ComponentOf<InheritsRecorder, Recorder> {};
class StayOnly : public ComponentOf<StayOnly> {
 public:
  int stays = 0;

 protected:
  void OnTriggerStay(Collider&) override { ++stays; }
};

TEST_F(TriggerTest, ReportsReachInheritedAndHiddenHandlersAndOnlyTheKindsAClassTakes) {
  SceneObject& zone = TriggerBox("Zone", Vec3(0.0f));
  SceneObject& ball = Ball("Ball", Vec3(-5, 0, 0));
  InheritsRecorder& heir = ball.AddComponent<InheritsRecorder>();
  StayOnly& stay = ball.AddComponent<StayOnly>();
  EXPECT_EQ(stay.OverriddenTriggers(), Component::kTriggerStay);
  Step();
  ball.GetTransform().SetPosition(Vec3(0.0f));
  Step();
  Step();
  ball.GetTransform().SetPosition(Vec3(5, 0, 0));
  Step();
  EXPECT_EQ(heir.Take(), (Lines{"enter:Zone", "stay:Zone", "stay:Zone", "leave:Zone"}));
  EXPECT_EQ(stay.stays, 2);
  EXPECT_EQ(Take(ball), (Lines{"enter:Zone", "stay:Zone", "stay:Zone", "leave:Zone"}));
  (void)zone;
}

// Who on an object takes reports is worked out again when the object gains or loses
// a component, also in the middle of an overlap that has nothing else to change.
TEST_F(TriggerTest, ComponentsAddedOrRemovedDuringAnOverlapGetReportsFromTheNextStep) {
  SceneObject& zone = Object("Zone");
  auto& box = zone.AddComponent<BoxCollider>();
  box.SetSize(Vec3(2.0f));
  box.SetTrigger(true);
  SceneObject& ball = Ball("Ball", Vec3(0.0f));
  Step();
  EXPECT_EQ(Take(ball), (Lines{"enter:Zone", "stay:Zone"}));

  Recorder& late = zone.AddComponent<Recorder>();
  Step();
  EXPECT_EQ(late.Take(), Lines{"stay:Ball"});
  StayOnly& stays = zone.AddComponent<StayOnly>();
  Step();
  EXPECT_EQ(late.Take(), Lines{"stay:Ball"});
  EXPECT_EQ(stays.stays, 1);

  Ref<Recorder> gone = &late;
  Destroy(late);
  Step();  // the destroy takes effect at the end of this frame
  EXPECT_EQ(stays.stays, 2);
  Step();
  EXPECT_FALSE(gone);
  EXPECT_EQ(stays.stays, 3);
  EXPECT_EQ(Take(ball), (Lines{"stay:Zone", "stay:Zone", "stay:Zone", "stay:Zone"}));
}

TEST_F(TriggerTest, ReportsOnlyWithATriggerAndABodyOnOneSide) {
  enum Kind { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicSolid, Controller };
  auto make = [&](const std::string& name, Kind kind) -> SceneObject& {
    SceneObject& o = Object(name);
    if (kind == KinematicSolid || kind == KinematicTrigger) o.AddComponent<PhysicsBody>().SetKinematic(true);
    if (kind == DynamicSolid) o.AddComponent<PhysicsBody>().SetUseGravity(false);
    if (kind == Controller) {
      o.AddComponent<CharacterController>();
    } else {
      o.AddComponent<SphereCollider>().SetTrigger(kind == StaticTrigger || kind == KinematicTrigger);
    }
    o.AddComponent<Recorder>();
    return o;
  };
  struct Case {
    Kind a, b;
    bool reports;
  } cases[] = {
      {StaticTrigger, StaticSolid, false},        {StaticTrigger, StaticTrigger, false},
      {StaticTrigger, KinematicSolid, true},      {StaticTrigger, DynamicSolid, true},
      {StaticTrigger, Controller, true},          {KinematicTrigger, StaticSolid, true},
      {KinematicTrigger, KinematicTrigger, true}, {KinematicSolid, DynamicSolid, false},
      {KinematicSolid, Controller, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kinds " << c.a << " and " << c.b);
    SceneObject& a = make("A", c.a);
    SceneObject& b = make("B", c.b);
    Step();
    EXPECT_EQ(Take(a), c.reports ? (Lines{"enter:B", "stay:B"}) : Lines{});
    EXPECT_EQ(Take(b), c.reports ? (Lines{"enter:A", "stay:A"}) : Lines{});
    World::Current().DestroyNow(a);
    World::Current().DestroyNow(b);
  }
}

TEST_F(TriggerTest, BodyOnAParentCountsAndCollidersOfOneBodyNeverReportAgainstEachOther) {
  SceneObject& zone = TriggerBox("Zone", Vec3(0.0f));
  SceneObject& truck = Object("Truck", Vec3(-10, 0, 0));
  truck.AddComponent<PhysicsBody>().SetKinematic(true);
  SceneObject& bodyPart = Object("Body", Vec3(-10, 0, 0));
  bodyPart.GetTransform().SetParent(&truck.GetTransform());
  bodyPart.AddComponent<BoxCollider>();
  bodyPart.AddComponent<Recorder>();
  // A trigger child of the same body, overlapping its solid part: no report.
  SceneObject& reach = Object("Reach", Vec3(-10, 0, 0));
  reach.GetTransform().SetParent(&truck.GetTransform());
  auto& reachSphere = reach.AddComponent<SphereCollider>();
  reachSphere.SetRadius(3.0f);
  reachSphere.SetTrigger(true);
  reach.AddComponent<Recorder>();
  Step();
  EXPECT_EQ(Take(reach), Lines{});
  EXPECT_EQ(Take(bodyPart), Lines{});

  // Moving the parent carries the child collider into the zone.
  truck.GetTransform().SetPosition(Vec3(0.0f));
  Step();
  // Both child colliders ride on the truck's body: the trigger child reports too.
  EXPECT_EQ(Take(zone), (Lines{"enter:Body", "stay:Body", "enter:Reach", "stay:Reach"}));
  EXPECT_EQ(Take(bodyPart), (Lines{"enter:Zone", "stay:Zone"}));
  EXPECT_EQ(Take(reach), (Lines{"enter:Zone", "stay:Zone"}));
}

TEST_F(TriggerTest, BodiesAddedRemovedOrReparentedAreFoundAgain) {
  SceneObject& zone = TriggerBox("Zone", Vec3(0.0f));
  SceneObject& crate = Object("Crate");
  crate.AddComponent<BoxCollider>();
  Step();
  EXPECT_EQ(Take(zone), Lines{});  // no body yet

  SceneObject& cart = Object("Cart", Vec3(0, 5, 0));
  auto& body = cart.AddComponent<PhysicsBody>();
  body.SetKinematic(true);
  crate.GetTransform().SetParent(&cart.GetTransform());  // keeps its world pose: still in the zone
  Step();
  EXPECT_EQ(Take(zone), (Lines{"enter:Crate", "stay:Crate"}));

  Destroy(body);
  Step();  // the body goes at the end of this frame
  EXPECT_EQ(Take(zone), Lines{"stay:Crate"});
  Step();
  EXPECT_EQ(Take(zone), Lines{"leave:Crate"});

  cart.AddComponent<PhysicsBody>().SetKinematic(true);
  Step();
  EXPECT_EQ(Take(zone), (Lines{"enter:Crate", "stay:Crate"}));
  EXPECT_EQ(crate.GetComponent<Collider>()->GetAttachedBody(), cart.GetComponent<PhysicsBody>());
}

TEST_F(TriggerTest, SwitchingOffReportsNoLeaveAndSwitchingOnReportsANewEnter) {
  SceneObject& zone = TriggerBox("Zone", Vec3(0.0f));
  SceneObject& ball = Ball("Ball", Vec3(0.0f));
  auto& ballCollider = *ball.GetComponent<SphereCollider>();
  Step();
  EXPECT_EQ(Take(zone), (Lines{"enter:Ball", "stay:Ball"}));
  EXPECT_EQ(Take(ball), (Lines{"enter:Zone", "stay:Zone"}));

  // The moving collider switched off and on.
  ballCollider.SetEnabled(false);
  Step();
  EXPECT_EQ(Take(zone), Lines{});
  EXPECT_EQ(Take(ball), Lines{});
  ballCollider.SetEnabled(true);
  Step();
  EXPECT_EQ(Take(zone), (Lines{"enter:Ball", "stay:Ball"}));
  EXPECT_EQ(Take(ball), (Lines{"enter:Zone", "stay:Zone"}));

  // The trigger volume's object switched off and on (the price-tag refresh).
  zone.SetActive(false);
  Step(2);
  EXPECT_EQ(Take(ball), Lines{});
  zone.SetActive(true);
  Step();
  EXPECT_EQ(Take(ball), (Lines{"enter:Zone", "stay:Zone"}));
  EXPECT_EQ(Take(zone), (Lines{"enter:Ball", "stay:Ball"}));

  // Off and on again between two steps still counts as a new overlap.
  zone.GetComponent<BoxCollider>()->SetEnabled(false);
  zone.GetComponent<BoxCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(ball), (Lines{"enter:Zone", "stay:Zone"}));
  EXPECT_EQ(Take(zone), (Lines{"enter:Ball", "stay:Ball"}));

  // Leaving while switched off: nothing, then or later.
  ballCollider.SetEnabled(false);
  ball.GetTransform().SetPosition(Vec3(10, 0, 0));
  Step();
  ballCollider.SetEnabled(true);
  Step();
  EXPECT_EQ(Take(zone), Lines{});
  EXPECT_EQ(Take(ball), Lines{});
}

TEST_F(TriggerTest, CallbacksMayDestroyOrSwitchOffWhileReportsAreSent) {
  SceneObject& zone = TriggerBox("Zone", Vec3(0.0f));
  SceneObject& a = Ball("A", Vec3(-10, 0, 0));
  SceneObject& b = Ball("B", Vec3(-10, 0, 0));
  SceneObject& c = Ball("C", Vec3(-10, 0, 0));
  Lines log;
  for (SceneObject* o : {&zone, &a, &b, &c}) o->GetComponent<Recorder>()->log = &log;
  Ref<SceneObject> aRef(&a), bRef(&b), cRef(&c);
  // On A's enter the zone destroys A at once and switches B off; C is destroyed at the end of the frame.
  zone.GetComponent<Recorder>()->hook = [&](const std::string& kind, Collider& other) {
    if (kind != "enter") return;
    if (aRef && &other.GetSceneObject() == aRef.Get()) {
      World::Current().DestroyNow(*aRef);  // `other` is gone from here on
      b.SetActive(false);
      return;
    }
    if (&other.GetSceneObject() == cRef.Get()) Destroy(c);
  };
  for (SceneObject* o : {&a, &b, &c}) o->GetTransform().SetPosition(Vec3(0.0f));
  Step();
  EXPECT_FALSE(aRef);
  EXPECT_TRUE(bRef);
  EXPECT_FALSE(cRef);
  // A got nothing after its destruction, B nothing after switching off; C, destroyed
  // at the end of the frame, still hears this step's reports.
  EXPECT_EQ(log, (Lines{"Zone enter:A", "Zone enter:C", "C enter:Zone", "Zone stay:C", "C stay:Zone"}));
  log.clear();
  Step(2);
  EXPECT_EQ(log, Lines{});
}

TEST_F(TriggerTest, PairsAreReportedInCreationOrderWhateverTheirPlace) {
  SceneObject& zone = TriggerBox("Zone", Vec3(0.0f), Vec3(20.0f));
  Lines expected;
  for (int i = 0; i < 6; ++i) {
    std::string name = "Ball" + std::to_string(i);
    Ball(name, Vec3(8.0f - 3.0f * i, 0, static_cast<float>(i % 2)));
    expected.push_back("enter:" + name);
    expected.push_back("stay:" + name);
  }
  Step();
  EXPECT_EQ(Take(zone), expected);
}

TEST_F(TriggerTest, ShapesFollowTheTransformsPositionRotationAndScale) {
  // A box turned 45 degrees: the ball sits inside its unturned bounds, outside the box.
  SceneObject& zone = TriggerBox("Zone", Vec3(0.0f), Vec3(2.0f));
  zone.GetTransform().SetRotation(math::Euler(0, 45, 0));
  SceneObject& ball = Ball("Ball", Vec3(1.25f, 0, 1.25f), 0.2f);
  Step();
  EXPECT_EQ(Take(zone), Lines{});

  // Scaling the trigger's parent grows the box until it reaches the ball.
  SceneObject& holder = Object("Holder");
  zone.GetTransform().SetParent(&holder.GetTransform());
  holder.GetTransform().SetLocalScale(Vec3(1.7f));
  Step();
  EXPECT_EQ(Take(zone), (Lines{"enter:Ball", "stay:Ball"}));

  // A static trigger that moves is picked up too.
  holder.GetTransform().SetPosition(Vec3(0, 0, -10));
  Step();
  EXPECT_EQ(Take(zone), Lines{"leave:Ball"});
  // The centre offset counts, in the object's scaled space.
  zone.GetComponent<BoxCollider>()->SetCentre(Vec3(0, 0, 10.0f / 1.7f));
  zone.GetTransform().SetRotation(math::Identity());
  Step();
  EXPECT_EQ(Take(zone), (Lines{"enter:Ball", "stay:Ball"}));
  EXPECT_EQ(Take(ball), (Lines{"enter:Zone", "stay:Zone", "leave:Zone", "enter:Zone", "stay:Zone"}));
}

TEST_F(TriggerTest, ChangingTheShapeOrTheTriggerFlagTakesEffectAtTheNextStep) {
  SceneObject& zone = Object("Zone");
  auto& sphere = zone.AddComponent<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.SetRadius(1.0f);
  zone.AddComponent<Recorder>();
  SceneObject& ball = Ball("Ball", Vec3(3, 0, 0));
  Step();
  EXPECT_EQ(Take(zone), Lines{});
  sphere.SetRadius(2.6f);
  Step();
  EXPECT_EQ(Take(zone), (Lines{"enter:Ball", "stay:Ball"}));
  sphere.SetTrigger(false);  // two solids: the overlap ends
  Step();
  EXPECT_EQ(Take(zone), Lines{"leave:Ball"});
  EXPECT_EQ(Take(ball), (Lines{"enter:Zone", "stay:Zone", "leave:Zone"}));
}

// A box whose scale alone changes keeps its shape object and is resized in place; its
// broadphase bounds must grow with it, or the pair is never looked for.
TEST_F(TriggerTest, BoxesResizedInPlaceAreFoundAtTheirNewSize) {
  struct Case {
    const char* name;
    float zoneScale;   // the trigger's scale while grown
    float moverScale;  // the kinematic box's scale while grown
  };
  for (const Case& c : {Case{"trigger grows", 2.5f, 1.0f}, Case{"mover grows", 1.0f, 4.0f}}) {
    SCOPED_TRACE(c.name);
    SceneObject& zone = TriggerBox("Zone", Vec3(0.0f));
    SceneObject& mover = Object("Mover", Vec3(2.5f, 0, 0));
    mover.AddComponent<PhysicsBody>().SetKinematic(true);
    mover.AddComponent<BoxCollider>().SetSize(Vec3(1.0f));
    Step(3);
    EXPECT_EQ(Take(zone), Lines{});
    zone.GetTransform().SetLocalScale(Vec3(c.zoneScale));
    mover.GetTransform().SetLocalScale(Vec3(c.moverScale));
    Step();
    EXPECT_EQ(Take(zone), (Lines{"enter:Mover", "stay:Mover"}));
    zone.GetTransform().SetLocalScale(Vec3(1.0f));
    mover.GetTransform().SetLocalScale(Vec3(1.0f));
    Step();
    EXPECT_EQ(Take(zone), Lines{"leave:Mover"});
    World::Current().DestroyNow(zone);
    World::Current().DestroyNow(mover);
  }
}

// Every step, the pairs that stay are exactly those a brute-force test over all
// volume and mover combinations finds: the broadphase never loses or keeps a pair,
// whatever the speed, the teleports or the tree's own bookkeeping.
TEST_F(TriggerTest, ReportedPairsMatchABruteForceCheckEveryStep) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> xz(-30.0f, 30.0f), unit(0.0f, 1.0f), angle(0.0f, 360.0f);
  std::vector<Collider*> volumes, movers;
  std::vector<Vec3> velocity;
  Lines log;
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = Object("V" + std::to_string(i), Vec3(xz(rng), 0.0f, xz(rng)));
    o.GetTransform().SetRotation(math::Euler(angle(rng), angle(rng), 0.0f));
    Collider* c;
    if (i % 3 == 0) {
      auto& s = o.AddComponent<SphereCollider>();
      s.SetRadius(0.5f + 2.0f * unit(rng));
      c = &s;
    } else if (i % 3 == 1) {
      auto& b = o.AddComponent<BoxCollider>();
      b.SetSize(Vec3(1.0f + 4.0f * unit(rng), 1.0f + 2.0f * unit(rng), 1.0f + 4.0f * unit(rng)));
      c = &b;
    } else {
      auto& k = o.AddComponent<CapsuleCollider>();
      k.SetRadius(0.3f + unit(rng));
      k.SetHeight(2.0f + 3.0f * unit(rng));
      k.SetAxis(CapsuleCollider::Axis::Z);
      c = &k;
    }
    c->SetTrigger(true);
    o.AddComponent<Recorder>().log = &log;
    volumes.push_back(c);
  }
  for (int i = 0; i < 150; ++i) {
    SceneObject& o = Object("M" + std::to_string(i), Vec3(xz(rng), 0.0f, xz(rng)));
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    Collider* c;
    if (i % 3 == 0) {
      c = &o.AddComponent<SphereCollider>();
    } else if (i % 3 == 1) {
      auto& b = o.AddComponent<BoxCollider>();
      b.SetSize(Vec3(0.5f, 1.0f, 2.0f));
      c = &b;
    } else {
      c = &o.AddComponent<CharacterController>();
    }
    movers.push_back(c);
    velocity.push_back(Vec3(xz(rng), 0.0f, xz(rng)) * (0.02f + 0.6f * unit(rng)));  // up to 18 units per second
  }
  auto placed = [](const Collider& c) {
    const Transform& t = c.GetTransform();
    physics_detail::WorldShape w;
    w.desc = c.DescribeShape(glm::abs(t.GetLossyScale()));
    w.centre = t.TransformPoint(c.GetCentre());
    w.basis = glm::mat3_cast(c.FollowsRotation() ? t.GetRotation() : math::Identity());
    return w;
  };
  size_t totalPairs = 0;
  for (int step = 0; step < 200; ++step) {
    for (size_t i = 0; i < movers.size(); ++i) {
      Transform& t = movers[i]->GetTransform();
      if (unit(rng) < 0.01f) {
        t.SetPosition(Vec3(xz(rng), 0.0f, xz(rng)));  // teleport
      } else {
        t.Translate(velocity[i] * kStep);
        if (std::fabs(t.GetPosition().x) > 32.0f || std::fabs(t.GetPosition().z) > 32.0f) velocity[i] = -velocity[i];
      }
      t.SetRotation(t.GetRotation() * math::Euler(0.0f, 3.0f, 0.0f));
    }
    log.clear();
    Step();
    std::set<std::string> reported, expected;
    for (const std::string& line : log)
      if (line.find(" stay:") != std::string::npos) reported.insert(line);
    std::vector<physics_detail::WorldShape> moverShapes;
    for (Collider* m : movers) moverShapes.push_back(placed(*m));
    for (Collider* v : volumes) {
      physics_detail::WorldShape pv = placed(*v);
      for (size_t i = 0; i < movers.size(); ++i)
        if (physics_detail::Overlaps(pv, moverShapes[i]))
          expected.insert(v->GetSceneObject().GetName() + " stay:" + movers[i]->GetSceneObject().GetName());
    }
    ASSERT_EQ(reported, expected) << "step " << step;
    totalPairs += expected.size();
  }
  EXPECT_GT(totalPairs, 200u * 20u);  // plenty of overlaps to compare
}

// A packed flock of boxes whose size pulses every step (as a walking pose scales them)
// crosses volumes that rest for a while, then one of them moves, one is switched off
// and on, and one appears mid-run: the reports match a brute-force check every step,
// also for a volume that moved a step before a flock member walked into it.
TEST_F(TriggerTest, PackedFlockAgainstVolumesThatMoveAppearAndSwitchMatchesABruteForceCheck) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Lines log;
  std::vector<Collider*> volumes, flock;
  std::vector<float> speed;
  auto volume = [&](const std::string& name, const Vec3& at) {
    SceneObject& o = TriggerBox(name, at, Vec3(1.5f, 2.0f, 6.0f));
    o.GetComponent<Recorder>()->log = &log;
    volumes.push_back(o.GetComponent<Collider>());
  };
  for (int i = 0; i < 12; ++i) volume("V" + std::to_string(i), Vec3(4.0f + 3.0f * i, 0.0f, 3.0f * (i % 4) - 4.0f));
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = Object("F" + std::to_string(i), Vec3(-12.0f + 0.9f * (i % 15), 0.0f, -9.0f + 0.9f * (i / 15)));
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    o.AddComponent<BoxCollider>().SetSize(Vec3(0.8f, 1.0f, 0.8f));
    flock.push_back(o.GetComponent<Collider>());
    speed.push_back(2.0f + 6.0f * unit(rng));
  }
  auto placed = [](const Collider& c) {
    const Transform& t = c.GetTransform();
    physics_detail::WorldShape w;
    w.desc = c.DescribeShape(glm::abs(t.GetLossyScale()));
    w.centre = t.TransformPoint(c.GetCentre());
    w.basis = glm::mat3_cast(t.GetRotation());
    return w;
  };
  size_t totalPairs = 0;
  for (int step = 0; step < 300; ++step) {
    for (size_t i = 0; i < flock.size(); ++i) {
      Transform& t = flock[i]->GetTransform();
      t.Translate(Vec3(speed[i] * kStep, 0.0f, 0.0f));
      if (t.GetPosition().x > 45.0f) t.Translate(Vec3(-60.0f, 0.0f, 0.0f));
      const float pulse = 1.0f + 0.08f * std::sin(0.4f * static_cast<float>(step + i));
      t.SetLocalScale(Vec3(1.0f / std::sqrt(pulse), pulse, 1.0f));
    }
    if (step % 25 == 10) {
      Transform& t = volumes[static_cast<size_t>(step / 25) % volumes.size()]->GetTransform();
      t.Translate(Vec3(0.0f, 0.0f, step % 50 == 10 ? 2.5f : -2.5f));
    }
    if (step == 120) volumes[3]->SetEnabled(false);
    if (step == 160) volumes[3]->SetEnabled(true);
    if (step == 140) volume("Late", Vec3(20.0f, 0.0f, 0.0f));
    log.clear();
    Step();
    std::set<std::string> reported, expected;
    for (const std::string& line : log)
      if (line.find(" stay:") != std::string::npos) reported.insert(line);
    for (Collider* v : volumes) {
      if (!v->IsRegistered()) continue;
      const physics_detail::WorldShape pv = placed(*v);
      for (Collider* f : flock)
        if (physics_detail::Overlaps(pv, placed(*f)))
          expected.insert(v->GetSceneObject().GetName() + " stay:" + f->GetSceneObject().GetName());
    }
    ASSERT_EQ(reported, expected) << "step " << step;
    totalPairs += expected.size();
  }
  EXPECT_GT(totalPairs, 300u * 20u);
}

}  // namespace
}  // namespace physics_test
