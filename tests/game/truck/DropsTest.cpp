// Pieces on the ground, tier signs, the load's wobble and the mesh cutter.
#include "TruckWorld.h"
#include "engine/render/TextLabel3D.h"
#include "game/truck/MeshCutter.h"
#include "game/truck/ResourceTierGroup.h"
#include "game/truck/WobbleTween.h"

using namespace truck_test;
using State = WoodWorker::WorkerState;

namespace {

// Covers what happens to pieces after they land, along with the scenery scripts around the truck.
// The pick-up cases place workers and pieces on the same spot and let contact decide who takes
// what. The tier sign cases teleport the truck in and out of a sign's trigger sphere. The wobble
// and cutter cases build small scenes where the expected axis, velocity or cut height can be
// worked out by hand.
class DropsTest : public TruckWorld {
 protected:
  // Clones the prefab directly, so a worker can stand where a case needs it without raising the
  // truck's worker count.
  WoodWorker& LooseWorker(const Vec3& at) {
    WoodWorker& w = Clone(*parts.truck->_workerPrefab, at, math::Identity());
    return w;
  }
  SceneObject& Piece(const Vec3& pos) {
    SceneObject& p = Clone(*AssetStore::LoadTemplate("Res/WoodDrop"), pos, math::Identity());
    // Listing the piece matters to the cases that later check the spawner's list for what was
    // taken or left.
    parts.spawner->AddDropRes(p);
    return p;
  }
};

TEST_F(DropsTest, TwoWorkersOnOnePieceInOneStepOnlyTheFirstTakesIt) {
  Island();
  WoodWorker* a = nullptr;
  WoodWorker* b = nullptr;
  Ref<SceneObject> piece;
  Build([&] {
    a = &LooseWorker(Vec3(20, 0, 20));
    b = &LooseWorker(Vec3(20.5f, 0, 20));
  });
  Frame();
  for (WoodWorker* w : {a, b}) w->SetState(State::GoingToTarget, WoodWorkerTargetType::Resource, Vec3(20, 0, 20));
  // Placed between the workers, 0.2 from one and 0.3 from the other, and after both are on their
  // way to a resource, so both can touch it in the same step.
  piece = &Piece(Vec3(20.2f, 0.5f, 20));
  Frame(2);
  // Passes when one flag is set and the other is not; both holding or neither holding would fail.
  EXPECT_NE(a->_isHolding, b->_isHolding) << "exactly one of them";
  WoodWorker* holder = a->_isHolding ? a : b;
  EXPECT_EQ(holder->_holdingId, "wood_currency");
  EXPECT_EQ(holder->_currentState, State::ReturnToSpawner);
  EXPECT_FALSE(piece) << "the piece is gone";
  EXPECT_FALSE(parts.spawner->IsDropNearby());
}

TEST_F(DropsTest, CarryingWorkerWalksThroughOtherPieces) {
  Island();
  WoodWorker* w = nullptr;
  Build([&] { w = &LooseWorker(Vec3(-20, 0, 20)); });
  Frame();
  w->SetState(State::GoingToTarget, WoodWorkerTargetType::Resource, Vec3(-20, 0, 20));
  // Gives the worker rock through a direct call before any piece lies nearby, so its hands are
  // already full when the wood piece appears at its feet.
  ASSERT_TRUE(w->OnPickDrop(w->GetSceneObject(), rock));
  Ref<SceneObject> other = &Piece(Vec3(-20, 0.5f, 20));
  Frame(3);
  EXPECT_TRUE(other);
  EXPECT_FALSE(other->GetComponent<DropHolder>()->isPicked);
  EXPECT_EQ(parts.spawner->_dropResList.size(), 1u);
  // The carried piece on show remains the rock one, so touching wood has not changed what the
  // worker holds.
  EXPECT_EQ(w->_resourcePiece, w->_rockResPiece);
}

// Adds a tier sign to the island and a way to drive the truck to it by teleport. The sign reacts
// to objects tagged Player through its detector, as the broken-truck panel does.
class TierSignTest : public DropsTest {
 protected:
  ResourceTierGroup* sign = nullptr;
  TextLabel3D* title = nullptr;
  TextLabel3D* hint = nullptr;

  // The two levels are separate inputs: resLevel fills the {0} of the title, while requiredLevel
  // fills that of the hint and is compared with the tool level.
  void Sign(const Vec3& at, int resLevel, int requiredLevel) {
    Build([&] {
      SceneObject& area = SceneObject::Create("TierArea");
      area.GetTransform().SetPosition(at);
      auto& sphere = area.AddComponent<SphereCollider>();
      sphere.SetTrigger(true);
      sphere.SetRadius(3.0f);
      auto& detector = area.AddComponent<HitDetector>();
      detector._tagFilter = "Player";
      SceneObject& label = Child(area, "Label", Vec3(0, 3, 0));
      auto& anim = label.AddComponent<AnimationController>();
      title = &Child(label, "Title").AddComponent<TextLabel3D>();
      hint = &Child(label, "Hint").AddComponent<TextLabel3D>();
      // The label starts hidden, so finding it active later proves that the sign showed it.
      label.SetActive(false);
      sign = &area.AddComponent<ResourceTierGroup>();
      sign->resLevel = resLevel;
      sign->requiredLevel = requiredLevel;
      sign->_tierLabelUI = &anim;
      sign->_titleText = "Tier {0}";
      sign->_tierLabelTitleTMP = title;
      sign->_descText = "Tool level {0} needed";
      sign->_tierLabelDescTMP = hint;
      sign->detector = &detector;
    });
  }
  void TruckAt(const Vec3& p) {
    parts.object->GetTransform().SetPosition(p);
    // Two frames let the trigger notice the truck's new place before a case reads the sign.
    Frame(2);
  }
};

TEST_F(TierSignTest, ShowsTheTitleAndTheHintOnlyBelowTheRequiredLevel) {
  Island();
  Sign(Vec3(30, 0, 0), 2, 2);
  Frame();
  TruckAt(Vec3(30, 0, 0));
  EXPECT_TRUE(sign->_tierLabelUI->GetSceneObject().IsActiveSelf());
  EXPECT_TRUE(sign->_tierLabelUI->WasCalled("SetTrigger Show"));
  EXPECT_EQ(title->GetText(), "Tier 2");
  EXPECT_EQ(hint->GetText(), "Tool level 2 needed");
  EXPECT_TRUE(hint->GetSceneObject().IsActiveSelf()) << "tool level 1 is below 2";

  TruckAt(Vec3(0, 0, 0));
  // Hiding is delayed after the truck leaves, so the check waits 0.6 s instead of looking at once.
  Run(0.6f);
  EXPECT_FALSE(sign->_tierLabelUI->GetSceneObject().IsActiveSelf());
  // Raised while the truck is away; the hint is judged again on the next entry, where level 2 is
  // no longer below 2.
  parts.truck->_tool.SetLevel(2);
  TruckAt(Vec3(30, 0, 0));
  EXPECT_TRUE(sign->_tierLabelUI->GetSceneObject().IsActiveSelf());
  EXPECT_FALSE(hint->GetSceneObject().IsActiveSelf()) << "at the required level only the title";
}

// Returning does not cancel a hide that is already pending. The truck is back after about 0.2 s
// and the label is still up, but 0.4 s later it is gone with the truck still inside.
TEST_F(TierSignTest, ComingBackWithinTheHideDelayStillHides) {
  Island();
  Sign(Vec3(30, 0, 0), 1, 3);
  Frame();
  TruckAt(Vec3(30, 0, 0));
  TruckAt(Vec3(0, 0, 0));
  Run(0.2f);
  TruckAt(Vec3(30, 0, 0));
  EXPECT_TRUE(sign->_tierLabelUI->GetSceneObject().IsActiveSelf());
  Run(0.4f);
  EXPECT_FALSE(sign->_tierLabelUI->GetSceneObject().IsActiveSelf()) << "the pending hide ran";
  TruckAt(Vec3(0, 0, 0));
  TruckAt(Vec3(30, 0, 0));
  EXPECT_TRUE(sign->_tierLabelUI->GetSceneObject().IsActiveSelf()) << "back on the next entry";
}

TEST_F(DropsTest, WiggleTakesTheRightAxisOffEachBody) {
  Island();
  PhysicsBody* bodies[2];
  WobbleTween* wobble = nullptr;
  Build([&] {
    SceneObject& load = SceneObject::Create("Load");
    load.GetTransform().SetEulerAngles(Vec3(0, 90, 0));  // right axis is world -Z
    wobble = &load.AddComponent<WobbleTween>();
    for (int i = 0; i < 2; ++i) {
      SceneObject& part = Child(load, "Part" + std::to_string(i), Vec3(0, 50.0f + 3 * i, 0));
      bodies[i] = &part.AddComponent<PhysicsBody>();
      bodies[i]->SetUseGravity(false);
      part.AddComponent<SphereCollider>();
      wobble->wobbleList.emplace_back(bodies[i]);
    }
  });
  Frame();
  // Gives the second body a spin of its own, to show that the wiggle adds to a velocity and does
  // not replace it.
  bodies[1]->SetAngularVelocity(Vec3(1, 0, 0));
  // Takes 0.5 times the right axis from each body. That axis is (0, 0, -1) here, so z rises by
  // 0.5: the first body ends at (0, 0, 0.5) and the second at (1, 0, 0.5).
  wobble->ApplyWiggle(0.5f);
  const Vec3 right = wobble->GetTransform().GetRight();
  EXPECT_NEAR(right.z, -1.0f, 1e-5f);
  const Vec3 v0 = bodies[0]->GetAngularVelocity();
  const Vec3 v1 = bodies[1]->GetAngularVelocity();
  EXPECT_NEAR(v0.z, 0.5f, 1e-5f);
  EXPECT_NEAR(v1.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v1.z, 0.5f, 1e-5f);
}

TEST_F(DropsTest, SteeringWigglesTheLoad) {
  Island();
  PhysicsBody* body = nullptr;
  Build([&] {
    auto& wobble = parts.object->AddComponent<WobbleTween>();
    SceneObject& part = SceneObject::Create("Loose");
    part.GetTransform().SetPosition(Vec3(0, 60, 0));
    body = &part.AddComponent<PhysicsBody>();
    body->SetUseGravity(false);
    // Without drag the small pushes add up undiminished; at 0.1 a step, more than five steps are
    // needed to pass -0.5.
    body->SetAngularDrag(0.0f);
    part.AddComponent<SphereCollider>();
    wobble.wobbleList.emplace_back(body);
    parts.spawner->_wobble = &wobble;
  });
  Run(0.3f);
  EXPECT_EQ(body->GetAngularVelocity(), Vec3(0.0f));
  Steer(Vec2(0, 1));
  Run(0.2f);
  EXPECT_LT(body->GetAngularVelocity().x, -0.5f) << "0.1 per step about the truck's right axis";
}

TEST_F(DropsTest, CutterKeepsThePartBelowTheCutAndRemovesTheRest) {
  Island();
  MeshCutter* cutter = nullptr;
  MeshRenderer* model = nullptr;
  Build([&] {
    SceneObject& victim = SceneObject::Create("Trunk");
    victim.GetTransform().SetPosition(Vec3(40, 1, 40));
    victim.GetTransform().SetLocalScale(Vec3(1, 2, 1));  // a 1 x 2 x 1 box from y 0 to 2
    model = &victim.AddComponent<MeshRenderer>(PrimitiveType::Box);
    SceneObject& c = SceneObject::Create("Cutter");
    c.GetTransform().SetPosition(Vec3(40, 0, 40));
    // The cut runs across this axis. With the axis pointing down, the part on its side, below the
    // cut, is the one that stays.
    c.GetTransform().SetEulerAngles(Vec3(0, 0, -90));  // its right axis points down
    cutter = &c.AddComponent<MeshCutter>();
    cutter->victim = &victim;
    cutter->height = 2.0f;
    cutter->capMaterial.color = Color(1, 0, 0, 1);
  });
  Frame();
  ASSERT_NEAR(cutter->GetTransform().GetRight().y, -1.0f, 1e-5f);
  EXPECT_EQ(cutter->maxPos, Vec3(40, 2, 40));
  const size_t before = model->GetMesh()->submeshes.size();
  // The fraction is measured along the cutter's height from its start: 0.25 * 2 puts the cut at y
  // = 0.5, and the later 0.1 puts it at 0.2.
  cutter->CutMesh(0.25f);
  EXPECT_NEAR(cutter->GetTransform().GetPosition().y, 0.5f, 1e-5f);
  const Bounds b = model->WorldBounds();
  EXPECT_NEAR(b.max.y, 0.5f, 1e-3f) << "the part below the cut stays";
  EXPECT_NEAR(b.min.y, 0.0f, 1e-3f);
  EXPECT_EQ(model->GetMesh()->submeshes.size(), before + 1) << "with a cap";
  // The cap is the newly added submesh, so its index equals the old submesh count.
  EXPECT_EQ(model->MaterialFor(before).color, Color(1, 0, 0, 1));
  Ref<SceneObject> rest;
  // Has to search before the next frame, while the cut-off piece still exists and is only queued
  // for removal.
  app->GetWorld().ForEachObject([&](SceneObject& o) {
    if (o.IsDestroyQueued() && o.GetComponent<MeshRenderer>()) rest = &o;
  });
  ASSERT_TRUE(rest) << "the cut-off piece is queued for removal";
  const Bounds cutOff = rest->GetComponent<MeshRenderer>()->WorldBounds();
  EXPECT_NEAR(cutOff.min.y, 0.5f, 1e-3f) << "the piece above the cut";
  EXPECT_NEAR(cutOff.max.y, 2.0f, 1e-3f);
  EXPECT_FALSE(model->GetSceneObject().IsDestroyQueued()) << "the victim stays";
  Frame();
  EXPECT_FALSE(rest) << "the cut-off piece is removed";
  // A second cut lower down caps into the same slot and keeps the victim.
  cutter->CutMesh(0.1f);
  EXPECT_NEAR(model->WorldBounds().max.y, 0.2f, 1e-3f);
  // Still one more than at the start: the second cut reuses the cap's slot, so repeated cuts do
  // not pile up submeshes.
  EXPECT_EQ(model->GetMesh()->submeshes.size(), before + 1);
}

TEST_F(DropsTest, CutterWithoutAMeshToCutLeavesEverythingInPlace) {
  Island();
  MeshCutter* cutter = nullptr;
  Ref<SceneObject> victim;
  Build([&] {
    // A bare object with no MeshRenderer, so the cutter has a victim but nothing to cut.
    victim = &SceneObject::Create("Empty");
    cutter = &SceneObject::Create("Cutter").AddComponent<MeshCutter>();
    cutter->victim = victim;
  });
  Frame();
  int objects = 0;
  app->GetWorld().ForEachObject([&](SceneObject&) { ++objects; });
  cutter->CutMesh(0.5f);
  // Lets any queued removal take effect before the second count, so a lost object could not go
  // unnoticed.
  Frame();
  int after = 0;
  app->GetWorld().ForEachObject([&](SceneObject&) { ++after; });
  EXPECT_TRUE(victim);
  EXPECT_EQ(after, objects) << "no piece made, none removed";
}

}  // namespace
