// Dynamic and kinematic bodies, and the character controller's sliding moves.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class BodyTest : public PhysicsTest {
 protected:
  SceneObject& StaticBox(const std::string& name, const Vec3& pos, const Vec3& size) {
    SceneObject& o = Object(name, pos);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  CharacterController& Controller(const Vec3& pos) {
    SceneObject& o = Object("Hero", pos);
    auto& cc = o.AddComponent<CharacterController>();
    cc.SetRadius(0.5f);
    cc.SetHeight(2.0f);
    return cc;
  }
};

TEST_F(BodyTest, DynamicBodyFallsOntoTheGroundAndRests) {
  StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  SceneObject& crate = Object("Crate", Vec3(0, 3, 0));
  auto& body = crate.AddComponent<PhysicsBody>();
  crate.AddComponent<BoxCollider>();
  Step(10);
  EXPECT_LT(crate.GetTransform().GetPosition().y, 3.0f - 0.1f);  // falling, written back to the Transform
  EXPECT_LT(body.GetVelocity().y, -1.0f);
  Step(140);
  EXPECT_NEAR(crate.GetTransform().GetPosition().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(body.GetVelocity()), 0.0f, 0.05f);
  EXPECT_LT(math::Angle(crate.GetTransform().GetRotation(), math::Identity()), 1.0f);
}

TEST_F(BodyTest, ImpulsesForcesAndGravitySwitch) {
  SceneObject& puck = Object("Puck");
  auto& body = puck.AddComponent<PhysicsBody>();
  body.SetMass(2.0f);
  body.SetUseGravity(false);
  puck.AddComponent<SphereCollider>();
  body.AddImpulse(Vec3(4, 0, 0));  // before the first step: taken on when the body is built
  EXPECT_NEAR(body.GetVelocity().x, 2.0f, 1e-5f);
  Step(50);
  EXPECT_NEAR(puck.GetTransform().GetPosition().x, 2.0f, 0.02f);
  EXPECT_NEAR(puck.GetTransform().GetPosition().y, 0.0f, 1e-4f);

  body.AddForce(Vec3(0, 0, 100));  // one step: dv = F / m * dt = 1
  Step();
  EXPECT_NEAR(body.GetVelocity().z, 1.0f, 1e-3f);
  Step();
  EXPECT_NEAR(body.GetVelocity().z, 1.0f, 1e-3f);  // the force lasted one step only

  body.SetUseGravity(true);
  Step(50);
  EXPECT_NEAR(body.GetVelocity().y, -9.81f, 0.05f);

  body.SetKinematic(true);
  puck.GetTransform().SetPosition(Vec3(0.0f));
  Step();
  puck.GetTransform().SetPosition(Vec3(0.1f, 0, 0));
  Step();
  EXPECT_NEAR(body.GetVelocity().x, 5.0f, 1e-3f);  // measured from its Transform
  EXPECT_NEAR(puck.GetTransform().GetPosition().x, 0.1f, 1e-6f);
}

TEST_F(BodyTest, KinematicBodyPushesDynamicBodies) {
  StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  SceneObject& crate = Object("Crate", Vec3(2, 0.5f, 0));
  crate.AddComponent<PhysicsBody>();
  crate.AddComponent<BoxCollider>();
  SceneObject& plough = Object("Plough", Vec3(0, 0.5f, 0));
  plough.AddComponent<PhysicsBody>().SetKinematic(true);
  plough.AddComponent<BoxCollider>().SetSize(Vec3(1, 1, 3));
  Step(20);
  for (int i = 0; i < 100; ++i) {
    plough.GetTransform().Translate(Vec3(0.05f, 0, 0));
    Step();
  }
  // The plough went to x = 5; the crate was shoved ahead of it.
  EXPECT_GT(crate.GetTransform().GetPosition().x, 5.0f + 0.9f);
}

TEST_F(BodyTest, FallingBodyPassesThroughATrigger) {
  SceneObject& zone = TriggerBox("Zone", Vec3(0, -5, 0), Vec3(4, 1, 4));
  SceneObject& rock = Object("Rock", Vec3(0, 0, 0));
  rock.AddComponent<PhysicsBody>();
  rock.AddComponent<SphereCollider>().SetRadius(0.25f);
  Lines seen;
  for (int i = 0; i < 100; ++i) {
    Step();
    for (const std::string& s : Take(zone))
      if (s != "stay:Rock" || seen.empty() || seen.back() != s) seen.push_back(s);
  }
  EXPECT_EQ(seen, (Lines{"enter:Rock", "stay:Rock", "leave:Rock"}));
}

TEST_F(BodyTest, ControllerSlidesAlongAWall) {
  StaticBox("Wall", Vec3(2.5f, 0, 0), Vec3(1, 4, 20));  // its face at x = 2
  CharacterController& hero = Controller(Vec3(0.0f));
  hero.Move(Vec3(3, 0, 3));
  Vec3 p = hero.GetTransform().GetPosition();
  EXPECT_LE(p.x, 1.5f);  // never into the wall
  EXPECT_GT(p.x, 1.5f - 0.05f);
  EXPECT_NEAR(p.z, 3.0f, 0.05f);  // the blocked part went along the wall
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
  EXPECT_FALSE(hero.IsGrounded());

  // Pressing on into the wall moves only along it.
  hero.Move(Vec3(1, 0, 0.5f));
  EXPECT_LE(hero.GetTransform().GetPosition().x, 1.5f);
  EXPECT_NEAR(hero.GetTransform().GetPosition().z, 3.5f, 0.05f);
}

TEST_F(BodyTest, ControllerStopsInACornerAndIsNotBlockedByTriggers) {
  StaticBox("WallX", Vec3(2.5f, 0, 0), Vec3(1, 4, 20));
  StaticBox("WallZ", Vec3(0, 0, 2.5f), Vec3(20, 4, 1));
  SceneObject& gate = TriggerBox("Gate", Vec3(-3, 0, 0), Vec3(1, 4, 4));
  CharacterController& hero = Controller(Vec3(0.0f));
  hero.Move(Vec3(4, 0, 4));
  Vec3 p = hero.GetTransform().GetPosition();
  EXPECT_LE(p.x, 1.5f);
  EXPECT_LE(p.z, 1.5f);
  EXPECT_GT(p.x, 1.4f);
  EXPECT_GT(p.z, 1.4f);

  hero.Move(Vec3(-6, 0, 0) - Vec3(p.x, 0, 0));  // through the trigger
  EXPECT_NEAR(hero.GetTransform().GetPosition().x, -6.0f, 1e-4f);
  hero.GetTransform().SetPosition(Vec3(-3, 0, 0));
  Step();
  EXPECT_EQ(Take(gate), (Lines{"enter:Hero", "stay:Hero"}));  // the controller counts as a body
}

TEST_F(BodyTest, ControllerStandsOnTheGroundAndWalksOnIt) {
  StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  CharacterController& hero = Controller(Vec3(0, 1.5f, 0));  // capsule bottom half a unit up
  hero.Move(Vec3(0, -2, 0));
  EXPECT_TRUE(hero.IsGrounded());
  EXPECT_NEAR(hero.GetTransform().GetPosition().y, 1.0f, 0.02f);
  EXPECT_GE(hero.GetTransform().GetPosition().y, 1.0f);

  // Walking with gravity pulled in: the full horizontal distance, still on the ground.
  for (int i = 0; i < 10; ++i) {
    hero.Move(Vec3(0.3f, -0.2f, 0));
    ASSERT_TRUE(hero.IsGrounded());
  }
  EXPECT_NEAR(hero.GetTransform().GetPosition().x, 3.0f, 1e-3f);
  EXPECT_NEAR(hero.GetTransform().GetPosition().y, 1.0f, 0.02f);

  // Something that appears inside the capsule pushes it out at the next move.
  StaticBox("Crate", hero.GetTransform().GetPosition() + Vec3(0.9f, 0, 0), Vec3(1, 1, 1));
  hero.Move(Vec3(0.0f));
  EXPECT_LE(hero.GetTransform().GetPosition().x, 2.9f + 1e-3f);  // crate face at 3.4, radius 0.5
  EXPECT_GT(hero.GetTransform().GetPosition().x, 2.8f);
}

// Standing still is answered without a sweep while nothing near changes; these
// check that the answer still follows the ground when it does change.
TEST_F(BodyTest, ControllerAtRestFollowsItsGround) {
  SceneObject& ground = StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  CharacterController& hero = Controller(Vec3(0, 1.5f, 0));
  const Vec3 press(0, -0.2f, 0);
  auto settle = [&] {
    for (int i = 0; i < 5; ++i) {
      hero.Move(press);
      Step();
    }
  };
  settle();
  ASSERT_TRUE(hero.IsGrounded());
  const float rest = hero.GetTransform().GetPosition().y;
  EXPECT_NEAR(rest, 1.0f, 0.02f);
  for (int i = 0; i < 20; ++i) {
    hero.Move(press);
    Step();
    ASSERT_TRUE(hero.IsGrounded());
    ASSERT_FLOAT_EQ(hero.GetTransform().GetPosition().y, rest);
  }
  hero.Move(Vec3(0.0f));  // no move at all: nothing swept down, so not grounded
  EXPECT_FALSE(hero.IsGrounded());
  hero.Move(press);
  EXPECT_TRUE(hero.IsGrounded());

  // The ground sinks between two moves, before any physics step: the next move falls with it.
  ground.GetTransform().SetPosition(Vec3(0, -0.6f, 0));
  hero.Move(press);
  EXPECT_TRUE(hero.IsGrounded());
  EXPECT_NEAR(hero.GetTransform().GetPosition().y, rest - 0.1f, 0.02f);

  // Something put into the capsule pushes it out, even while it stood still.
  settle();
  StaticBox("Crate", hero.GetTransform().GetPosition() + Vec3(0.9f, 0, 0), Vec3(1, 1, 1));
  Step();
  hero.Move(press);
  EXPECT_LE(hero.GetTransform().GetPosition().x, -0.1f + 1e-3f);  // crate face at 0.4, radius 0.5
  EXPECT_GT(hero.GetTransform().GetPosition().x, -0.2f);
}

TEST_F(BodyTest, ControllerAtRestFallsWhenItsGroundGoes) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> takeAway;
    bool destroys = false;
  };
  const std::vector<Case> cases = {
      {"disabled", [](SceneObject& g) { g.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"deactivated", [](SceneObject& g) { g.SetActive(false); }},
      {"made a trigger", [](SceneObject& g) { g.GetComponent<BoxCollider>()->SetTrigger(true); }},
      {"moved away", [](SceneObject& g) { g.GetTransform().SetPosition(Vec3(30, -0.5f, 0)); }},
      {"destroyed", [](SceneObject& g) { World::Current().DestroyNow(g); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& ground = StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    CharacterController& hero = Controller(Vec3(0, 1.2f, 0));
    for (int i = 0; i < 5; ++i) {
      hero.Move(Vec3(0, -0.2f, 0));
      Step();
    }
    ASSERT_TRUE(hero.IsGrounded());
    c.takeAway(ground);
    hero.Move(Vec3(0, -0.2f, 0));
    EXPECT_FALSE(hero.IsGrounded());
    EXPECT_NEAR(hero.GetTransform().GetPosition().y, 0.8f, 0.03f);
    World::Current().DestroyNow(hero.GetSceneObject());
    if (!c.destroys) World::Current().DestroyNow(ground);
  }
}

}  // namespace
}  // namespace physics_test
