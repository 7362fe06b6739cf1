// The earlier queen controller and its own resource class: it releases by itself
// when it stands still by a target, and its ownerless bees still come home with
// their pieces; a house turns every full load into a coin.
#include "BeeWorld.h"
#include "game/core/Tags.h"
#include "game/modes/bee/sources/ResourceObj.h"
#include "game/modes/bee/sources/SpiderController.h"

namespace bee_test {
namespace {

class Spider : public BeeWorld {
 protected:
  // Builds the controller without the queen's colony setup: its references are wired by hand, and
  // it shares the bee template and the fixture's joystick.
  SpiderController& Controller(int bees) {
    SceneObject& q = SceneObject::Create("Spider");
    // The height is half the controller's height of 2 plus 0.05.
    q.GetTransform().SetPosition(Vec3(0, 1.05f, 0));
    auto& cc = q.AddComponent<CharacterController>();
    cc.SetRadius(0.5f);
    cc.SetHeight(2.0f);
    auto& seek = q.AddComponent<SphereCollider>();
    // The tests put their targets 3 units away on the x axis, inside this radius of 4, so the
    // controller has a target without moving.
    seek.SetRadius(4.0f);
    seek.SetTrigger(true);
    auto& s = q.AddComponent<SpiderController>();
    s.workerCount = bees;
    s._characterController = &cc;
    s._variableJoystick = joystick;
    s.workerPrefab = AssetStore::LoadTemplate(kBeeTemplate)->GetComponent<FollowTarget>();
    s._workerCountTMP =
        &UiRect::CreateObject("Bees", canvas->GetTransform()).GetSceneObject().AddComponent<TextLabel>("");
    s._resourceCountTMP =
        &UiRect::CreateObject("Load", canvas->GetTransform()).GetSceneObject().AddComponent<TextLabel>("");
    return s;
  }
  // One builder serves both kinds: the food test relies on maxHp, five pieces to take, and the
  // house test on capacity, three pieces to a coin. The tag also names the object.
  ResourceObj& Obj(const Vec3& at, ResourceObjType type, const char* tag) {
    SceneObject& o = SceneObject::Create(tag);
    o.SetTag(tag);
    o.GetTransform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(Vec3(1.4f, 3.0f, 1.4f));
    box.SetTrigger(true);
    auto& r = o.AddComponent<ResourceObj>();
    r.resourceObjType = type;
    r.maxHp = 5;
    r.capacity = 3;
    r._selectRing = &Child(o, "Ring");
    // The ring starts hidden, so finding it active later shows that the controller selected the
    // target.
    r._selectRing->SetActive(false);
    r._resourceCountTMP =
        &UiRect::CreateObject("Count", canvas->GetTransform()).GetSceneObject().AddComponent<TextLabel>("");
    return r;
  }
};

TEST_F(Spider, ItReleasesWhenStillAndItsOwnerlessBeesBringPiecesHome) {
  Services();
  // Three bees face five pieces, so a full harvest needs bees to go out again after coming home.
  SpiderController& s = Controller(3);
  ResourceObj& food = Obj(Vec3(3, 0, 0), ResourceObjType::Food, "ResourceBox");
  Ready();
  Frame();
  Ref<Thistlebay::UI::ResourceObjUI> label(LabelOf<Thistlebay::UI::ResourceObjUI>(food.GetSceneObject()));
  ASSERT_TRUE(label);
  // Held by a ref: the source's object goes once it is used up.
  Ref<ResourceObj> foodRef(&food);
  // No stick input is given, so the release has to start from standing still.
  ASSERT_TRUE(RunUntil([&] { return s.FlyingCount() > 0; }, 2.0f)) << "standing still by a target releases";
  EXPECT_TRUE(s.isRelease);
  EXPECT_TRUE(food._selectRing->IsActiveSelf());
  for (FollowTarget* bee : FindComponents<FollowTarget>()) EXPECT_FALSE(bee->GetOwner());
  // The ref is tested first, so isDestroyed is not read through an empty ref once the object has
  // gone.
  ASSERT_TRUE(RunUntil([&] { return !foodRef || foodRef->isDestroyed; }, 20.0f));
  // The source can be used up while bees still carry its last pieces, so the totals are read after
  // the last one lands.
  ASSERT_TRUE(RunUntil([&] { return s.FlyingCount() == 0; }, 20.0f));
  EXPECT_EQ(s.currentResourceCount, 5) << "every piece came home";
  EXPECT_EQ(s.currentWorkerCount, 3) << "every bee was taken back";
  EXPECT_EQ(s._workerCountTMP->GetText(), "3");
  EXPECT_EQ(s._resourceCountTMP->GetText(), "5");
  EXPECT_TRUE(s.targetResources.empty());
  // Bees taken back leave the scene and live on as a number in currentWorkerCount.
  EXPECT_TRUE(FindComponents<FollowTarget>().empty());
  EXPECT_FALSE(label) << "its label went with it";
}

TEST_F(Spider, AHouseTurnsEveryFullLoadIntoACoin) {
  Services();
  AssetStore::RegisterTemplate("Currency/Coin", [](SceneObject& r) {
    r.SetActive(false);
    // The coin needs nothing but its tag here, since the test counts coins by tag.
    r.SetTag(tags::Coin);
  });
  SpiderController& s = Controller(2);
  ResourceObj& house = Obj(Vec3(-3, 0, 0), ResourceObjType::House, "House");
  Ready();
  Frame();
  EXPECT_EQ(house._resourceCountTMP->GetText(), "0/3");
  // The third delivery reaches the capacity of 3: one coin appears and the load starts again at 0,
  // hence "0/3" below.
  for (int i = 0; i < 3; ++i) house.DeliverResource();
  Frame();
  EXPECT_EQ(FindAllWithTag(tags::Coin).size(), 1u);
  EXPECT_EQ(house._resourceCountTMP->GetText(), "0/3");
  // Carried pieces go to the house: its bees show the piece and the count drops.
  s.AddResource(2);
  // Two pieces stay below the capacity of 3. A third would set the load back to 0, and there would
  // be no lasting count to wait for.
  ASSERT_TRUE(RunUntil([&] { return house.resourceLoadCount == 2; }, 10.0f));
  EXPECT_EQ(s.currentResourceCount, 0);
  ASSERT_TRUE(RunUntil([&] { return s.FlyingCount() == 0; }, 10.0f));
  EXPECT_EQ(s.currentWorkerCount, 2);
}

}  // namespace
}  // namespace bee_test
