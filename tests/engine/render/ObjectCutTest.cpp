/*
 * Cuts a scaled, rotated and parented box with world-space planes and checks both resulting
 * objects. The shared fixture builds the scene, and each test passes its victim to CutObject,
 * which returns a pair of pieces: first the original object with the geometry on the normal side,
 * then a copy with the rest. Bounds are checked in world units, but volumes and areas in the
 * mesh's local units, where the uncut box measures 1. Further cases cut the same object twice,
 * miss it entirely, and try an object that has no mesh.
 */
#include <gtest/gtest.h>

#include "engine/geometry/MeshUtil.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjectCut.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A tall box (local 1 x 1 x 1, scaled to 2 x 4 x 1) standing on a base object, with a
// setting that the copy must carry over.
struct Fixture {
  // Members are initialised in this order: the app must exist before the objects are created, and
  // the victim before its renderer is added.
  App app;
  SceneObject& base = SceneObject::Create("Base");
  SceneObject& victim = SceneObject::Create("Tree");
  MeshRenderer& renderer = victim.AddComponent<MeshRenderer>(PrimitiveType::Box, colors::kGreen);
  Material cap;

  Fixture() {
    base.GetTransform().SetPosition({5, 0, 0});
    victim.GetTransform().SetParent(&base.GetTransform(), false);
    // With the base at {5, 0, 0} the victim's centre lands at world {5, 2, 0}, so its height of 4
    // spans y 0 to 4.
    victim.GetTransform().SetLocalPosition({0, 2, 0});
    victim.GetTransform().SetLocalScale({2, 4, 1});
    victim.GetTransform().SetLocalRotation(math::Euler(0, 30, 0));
    victim.SetTag("ResourceObj");
    cap.color = colors::kYellow;
  }
  static const Mesh& MeshOf(SceneObject& o) { return *o.GetComponent<MeshRenderer>()->GetMesh(); }
};

}  // namespace

TEST(ObjectCut, VictimKeepsTheNormalSideAndACopyTakesTheRest) {
  Fixture f;
  // Holding the pointer keeps the uncut mesh available for comparison after the renderer has
  // switched to its new one.
  const std::shared_ptr<const Mesh> whole = f.renderer.GetMesh();
  const Vec3 victimPosition = f.victim.GetTransform().GetPosition();
  // World y = 3 is a quarter of the way down from the top (the box spans y 0 .. 4).
  auto pieces = CutObject(f.victim, {5, 3, 0}, {0, 2, 0}, f.cap);
  // The plane's normal has length 2 here, so callers need not pass a unit vector.
  ASSERT_EQ(pieces[0], &f.victim);
  ASSERT_NE(pieces[1], nullptr);
  SceneObject& copy = *pieces[1];
  EXPECT_NE(&copy, &f.victim);
  EXPECT_EQ(copy.GetTransform().GetParent(), &f.base.GetTransform());
  EXPECT_EQ(copy.GetTag(), "ResourceObj");
  // Only the geometry is divided; both pieces keep the original pivot.
  EXPECT_NEAR(glm::length(copy.GetTransform().GetPosition() - victimPosition), 0.0f, 1e-5f);
  EXPECT_TRUE(copy.IsActiveInHierarchy());

  const Mesh& top = Fixture::MeshOf(f.victim);
  const Mesh& bottom = Fixture::MeshOf(copy);
  EXPECT_NE(&top, whole.get());
  EXPECT_NE(&top, &bottom);
  EXPECT_NEAR(f.renderer.WorldBounds().min.y, 3.0f, 1e-4f);
  EXPECT_NEAR(f.renderer.WorldBounds().max.y, 4.0f, 1e-4f);
  EXPECT_NEAR(copy.GetComponent<MeshRenderer>()->WorldBounds().min.y, 0.0f, 1e-4f);
  EXPECT_NEAR(copy.GetComponent<MeshRenderer>()->WorldBounds().max.y, 3.0f, 1e-4f);
  EXPECT_TRUE(IsClosed(top));
  EXPECT_TRUE(IsClosed(bottom));
  EXPECT_NEAR(SignedVolume(top) + SignedVolume(bottom), SignedVolume(*whole), 1e-4f);
  // Local units: the top quarter of a box of volume 1, whatever the object's scale.
  EXPECT_NEAR(SignedVolume(top), 0.25f, 1e-4f);

  // The cut faces sit in a submesh of their own, drawn with the cap material, on both.
  const size_t slot = whole->submeshes.size();
  for (SceneObject* piece : pieces) {
    const MeshRenderer& r = *piece->GetComponent<MeshRenderer>();
    EXPECT_EQ(r.MaterialFor(0).color, colors::kGreen);
    EXPECT_EQ(r.MaterialFor(slot), f.cap);
    EXPECT_NEAR(SubmeshArea(*r.GetMesh(), slot), 1.0f, 1e-4f) << "the box's local cross-section";
  }
}

TEST(ObjectCut, CuttingAgainReusesTheCapSlot) {
  Fixture f;
  // The first cut leaves the victim with y 1 to 4, its cap at y = 1. The second leaves it y 2 to
  // 4, so that old cap goes to the copy, which spans y 1 to 2 and is capped at both ends: 1 + 1 =
  // 2.
  CutObject(f.victim, {5, 1, 0}, {0, 1, 0}, f.cap);
  const size_t materials = f.renderer.GetMaterials().size();
  auto pieces = CutObject(f.victim, {5, 2, 0}, {0, 1, 0}, f.cap);
  EXPECT_EQ(f.renderer.GetMaterials().size(), materials);
  EXPECT_EQ(f.renderer.GetMesh()->submeshes.size(), materials);
  EXPECT_NEAR(SubmeshArea(*f.renderer.GetMesh(), materials - 1), 1.0f, 1e-4f) << "only the new cut is left";
  EXPECT_TRUE(IsClosed(Fixture::MeshOf(*pieces[1])));
  EXPECT_NEAR(SubmeshArea(Fixture::MeshOf(*pieces[1]), materials - 1), 2.0f, 1e-4f) << "both cuts cap this slice";
}

TEST(ObjectCut, MissesAndObjectsWithoutAMesh) {
  Fixture f;
  const float volume = SignedVolume(*f.renderer.GetMesh());
  // A plane above the box with its normal down: the whole box is on the normal side.
  auto pieces = CutObject(f.victim, {5, 10, 0}, {0, -1, 0}, f.cap);
  // A miss still yields a second object, whose mesh is merely empty, so a non-null piece does not
  // prove that anything was cut off.
  ASSERT_NE(pieces[1], nullptr);
  EXPECT_NEAR(SignedVolume(*f.renderer.GetMesh()), volume, 1e-5f);
  EXPECT_TRUE(Fixture::MeshOf(*pieces[1]).IsEmpty());

  // The capture has to exist before the failing call, whose message is looked up afterwards.
  LogCapture log;
  SceneObject& bare = SceneObject::Create("Bare");
  auto none = CutObject(bare, {0, 0, 0}, {0, 1, 0}, f.cap);
  EXPECT_EQ(none[0], nullptr);
  EXPECT_EQ(none[1], nullptr);
  EXPECT_TRUE(log.Contains("Cannot cut 'Bare'"));
}
