// Ray casts through the scene and against one collider, and sphere overlap queries.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Places box colliders by name, so that each test can compare query results as names.
class QueryTest : public PhysicsTest {
 protected:
  // Returns the collider so that callers can chain one more setting, such as SetTrigger. With the
  // default size a box reaches half a unit from pos: one at x = 5 has its near face at 4.5.
  BoxCollider& Box(const std::string& name, const Vec3& pos, const Vec3& size = Vec3(1.0f), int layer = 0) {
    SceneObject& o = Object(name, pos);
    o.SetLayer(layer);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  // A hit without a collider gives an empty name instead of a null dereference.
  static std::string NameOf(const RaycastHit& hit) {
    return hit.collider ? hit.collider->GetSceneObject().GetName() : "";
  }
};

TEST_F(QueryTest, RaycastFindsTheNearestHitWithPointNormalAndDistance) {
  Box("Far", Vec3(15, 0, 0));
  Box("Near", Vec3(5, 0, 0));
  Box("Middle", Vec3(10, 0, 0));
  Box("Behind", Vec3(-5, 0, 0));
  RaycastHit hit;
  // The direction has length 2, yet the distance must come back in world units: 5 - 0.5 = 4.5, not
  // 2.25.
  ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(2, 0, 0), Physics::kInfinity, hit));
  EXPECT_EQ(NameOf(hit), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  // 4.4 ends just short of the face at 4.5, so the length limit is what makes this miss.
  EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(1, 0, 0), 4.4f));
  EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0, 1, 0), 100.0f));
  // No step has run: the query picks up a box moved just now.
  FindByName("Near")->GetTransform().SetPosition(Vec3(5, 3, 0));
  // Near now spans y from 2.5 to 3.5, so the ray along y = 0 passes under it and reaches Middle.
  ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(1, 0, 0), 100.0f, hit));
  EXPECT_EQ(NameOf(hit), "Middle");
}

// The boxes stand in one line along +X, so each case names the first box that its mask and trigger
// flag let through.
TEST_F(QueryTest, RaycastSkipsMaskedLayersTriggersOnRequestAndDisabledColliders) {
  Box("Ignored", Vec3(2, 0, 0), Vec3(1.0f), Physics::kIgnoreRaycastLayer);
  Box("Layer9", Vec3(4, 0, 0), Vec3(1.0f), 9);
  Box("Trigger", Vec3(6, 0, 0)).SetTrigger(true);
  Box("Off", Vec3(8, 0, 0)).SetEnabled(false);
  Box("Wall", Vec3(10, 0, 0));
  struct Case {
    int mask;
    bool triggers;
    const char* expected;
  } cases[] = {
      {Physics::kDefaultRaycastLayers, true, "Layer9"},
      {Physics::kAllLayers, true, "Ignored"},
      {1 << 9, true, "Layer9"},
      {1 << 0, true, "Trigger"},
      {1 << 0, false, "Wall"},
      {~(1 << 2 | 1 << 9), false, "Wall"},
      {1 << 5, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
    RaycastHit hit;
    bool any = Physics::Raycast(Vec3(0.0f), Vec3(1, 0, 0), 50.0f, hit, c.mask, c.triggers);
    // The hit is read only after a successful cast; a miss counts as the empty name, which the
    // layer 5 case expects.
    EXPECT_EQ(any ? NameOf(hit) : std::string(), c.expected);
  }
}

TEST_F(QueryTest, RaycastAgainstOneColliderIgnoresEverythingElse) {
  Box("Blocker", Vec3(2, 0, 0));
  SceneObject& target = Object("Target", Vec3(6, 0, 0));
  target.GetTransform().SetRotation(math::Euler(0, 45, 0));
  target.GetTransform().SetLocalScale(Vec3(2.0f));
  auto& box = target.AddComponent<BoxCollider>();
  box.SetTrigger(true);  // triggers and layers do not matter here
  target.SetLayer(Physics::kIgnoreRaycastLayer);

  RaycastHit hit;
  ASSERT_TRUE(box.Raycast(Vec3(0.0f), Vec3(1, 0, 0), hit, 100.0f));
  EXPECT_EQ(hit.collider, &box);
  // A unit box scaled by 2 and turned 45 degrees: its corner points at the ray.
  EXPECT_NEAR(hit.distance, 6.0f - std::sqrt(2.0f), 1e-3f);
  // The corner is at about 6 - 1.41 = 4.59, beyond a limit of 4.
  EXPECT_FALSE(box.Raycast(Vec3(0.0f), Vec3(1, 0, 0), hit, 4.0f));
  EXPECT_FALSE(box.Raycast(Vec3(0.0f), Vec3(-1, 0, 0), hit, 100.0f));

  // Any ray type with origin and direction works.
  struct StandRay {
    Vec3 origin, direction;
  } ray{Vec3(6, 10, 0), Vec3(0, -1, 0)};
  // The ball shares its place with the target box, whose top at y = 1 the ray would meet first, at
  // distance 9. Getting 10 - 0.75 = 9.25 shows that only the ball is tested.
  SphereCollider& ball = Object("Ball", Vec3(6, 0, 0)).AddComponent<SphereCollider>();
  ball.SetRadius(0.75f);
  ASSERT_TRUE(ball.Raycast(ray, hit, 100.0f));
  EXPECT_NEAR(hit.distance, 9.25f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // Unlike the trigger flag and the layer, being disabled does count when a collider is asked
  // directly.
  ball.SetEnabled(false);
  EXPECT_FALSE(ball.Raycast(ray, hit, 100.0f));
}

TEST_F(QueryTest, MeshColliderIsHitByRaysAndHoldsUpBodies) {
  Mesh quad;
  quad.positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  quad.normals.assign(4, Vec3(0, 1, 0));
  // Both triangles are wound so that their geometric normals point up, matching the vertex
  // normals.
  quad.submeshes = {{0, 2, 1, 0, 3, 2}};
  SceneObject& ground = Object("Ground", Vec3(0, -1, 0));
  ground.GetTransform().SetLocalScale(Vec3(10, 1, 10));
  ground.AddComponent<MeshCollider>().SetMesh(quad);

  RaycastHit hit;
  // The unscaled quad ends at x = 1 and z = 1; only with the scale of 10 does it lie under (8, 8).
  ASSERT_TRUE(Physics::Raycast(Vec3(8, 5, 8), Vec3(0, -1, 0), 100.0f, hit));
  EXPECT_EQ(NameOf(hit), "Ground");
  EXPECT_NEAR(hit.point.y, -1.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Vec3(12, 5, 0), Vec3(0, -1, 0), 100.0f));  // past the scaled edge

  SceneObject& ball = Object("Ball", Vec3(3, 2, 3));
  ball.AddComponent<PhysicsBody>();
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);
  // Enough steps for the ball to fall and settle, with its centre one radius above the ground: -1
  // + 0.5 = -0.5.
  Step(150);
  EXPECT_NEAR(ball.GetTransform().GetPosition().y, -0.5f, 0.05f);
}

TEST_F(QueryTest, OverlapSphereListsTouchingCollidersInCreationOrder) {
  Box("Far", Vec3(5, 0, 0));
  // Unturned, its near face would be at z = 1.1, out of reach of the radius 1 query below.
  auto& turned = Box("Turned", Vec3(0, 0, 2.1f), Vec3(2.0f));
  turned.GetTransform().SetRotation(math::Euler(0, 45, 0));  // its corner reaches to z = 2.1 - 1.41
  Box("Touching", Vec3(1.4f, 0, 0));
  Box("TriggerZone", Vec3(-1.2f, 0, 0)).SetTrigger(true);
  Box("OtherLayer", Vec3(0, 1.0f, 0), Vec3(1.0f), 9);

  auto names = [](const std::vector<Collider*>& cs) {
    Lines out;
    for (Collider* c : cs) out.push_back(c->GetSceneObject().GetName());
    return out;
  };
  // The nearest points lie at about 0.69, 0.9, 0.7 and 0.5, so sorting by distance would give a
  // different list.
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0.0f), 1.0f)),
            (Lines{"Turned", "Touching", "TriggerZone", "OtherLayer"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0.0f), 1.0f, ~(1 << 9), false)), (Lines{"Turned", "Touching"}));
  // 0.6 reaches only the box whose face is 0.5 away; the next nearest is at about 0.69.
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0.0f), 0.6f)), (Lines{"OtherLayer"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 10, 0), 1.0f)), Lines{});
}

}  // namespace
}  // namespace physics_test
