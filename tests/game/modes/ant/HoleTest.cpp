// The hole: sliding by the stick, deposits, the range list, new workers; its panel
// and the store buttons with their rising prices; the burst of a new piece.
#include "engine/ui/Button.h"
#include "game/modes/ant/AntHUD.h"
#include "game/modes/ant/CapacityStoreUI.h"
#include "game/modes/ant/ImpluseSpawn.h"
#include "game/modes/ant/WorkerStoreUI.h"
#include "tests/game/modes/ant/AntWorld.h"

namespace ant_test {
namespace {

class HoleTest : public AntWorld {
 protected:
  // Puts a store component of the given type on a new button with its own price label. It needs
  // the canvas, so call it after Colony. Inside this fixture the name Button means this helper,
  // which is why the component is written engine::Button.
  template <class Store>
  Store& Button(int cost) {
    UiRect& r = UiRect::CreateObject("Store", canvas->GetTransform());
    r.GetSceneObject().AddComponent<engine::Button>();
    auto& label = r.GetSceneObject().AddComponent<TextLabel>();
    auto& store = r.GetSceneObject().AddComponent<Store>();
    store._mainCurrency = food;
    store._cost = cost;
    // The bare placeholder makes the label show just the price, so tests can compare it with the
    // number alone.
    store._displayText = "{0}";
    store._cost_TMP = &label;
    return store;
  }
};

TEST_F(HoleTest, AnyDeflectionSlidesAtFullSpeedAlongTheStick) {
  struct Case {
    Vec2 axes;
    Vec3 direction;
  };
  const Case cases[] = {
      {{0.0f, 1.0f}, {0, 0, 1}},
      {{0.1f, 0.0f}, {1, 0, 0}},
      {{-0.3f, -0.3f}, math::Normalize(Vec3(-1, 0, -1))},
  };
  Colony();
  Frame();
  for (const Case& c : cases) {
    const Vec3 start = hole.object->GetTransform().GetPosition();
    Steer(c.axes);
    Frame();  // the stick reads the axes from this frame on
    const Vec3 from = hole.object->GetTransform().GetPosition();
    Run(1.0f);
    const Vec3 moved = hole.object->GetTransform().GetPosition() - from;
    EXPECT_NEAR(math::Length(moved), hole.hole->_moveSpeed * 1.0f, 0.15f) << c.axes.x << "," << c.axes.y;
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // the heading apart from the distance.
    EXPECT_NEAR(glm::dot(math::Normalize(moved), c.direction), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(hole.hole->_dirGraphic->GetTransform().GetForward(), c.direction), 1.0f, 1e-3f);
    (void)start;
  }
  // Let go: it stays.
  Steer(Vec2(0.0f));
  // One frame lets the hole read the released stick. The resting position is taken after it, which
  // is why the later comparison can be exact.
  Frame();
  const Vec3 rest = hole.object->GetTransform().GetPosition();
  Run(0.5f);
  EXPECT_EQ(hole.object->GetTransform().GetPosition(), rest);
}

// With 4 of 5 stored, one delivery fits and the next two are refused without changing the amount.
// Raising the maximum to 6 opens room for exactly one more, which shows that a refusal leaves
// nothing blocked.
TEST_F(HoleTest, DepositSucceedsUntilTheStoreIsFull) {
  Colony();
  food->SetMax(5);
  food->SetAmount(4);
  EXPECT_TRUE(hole.hole->DeliverResource("ant_food"));
  EXPECT_EQ(food->Amount(), 5);
  EXPECT_FALSE(hole.hole->DeliverResource("ant_food"));
  EXPECT_FALSE(hole.hole->DeliverResource("ant_food"));
  EXPECT_EQ(food->Amount(), 5);
  food->SetMax(6);
  EXPECT_TRUE(hole.hole->DeliverResource("ant_food"));
  EXPECT_EQ(food->Amount(), 6);
}

TEST_F(HoleTest, RangeListsEachHeapOnceAndForgetsHeapsThatAreGone) {
  Colony();
  // Both heaps stand well inside the default range of 8, at distances 4 and 5.
  AntResource& a = Heap(Vec3(4, 0, 0), 1);
  AntResource& b = Heap(Vec3(0, 0, 5), 2);
  Frame(2);
  EXPECT_EQ(hole.hole->ResourcesInRangeCount(), 2);
  EXPECT_TRUE(a.CheckValidaty());
  // A second enter report without a leave changes nothing.
  hole.hole->OnResourceEnterRange(
      *b.GetSceneObject().GetTransform().Find("Contact")->GetSceneObject().GetComponent<Collider>());
  // Looks at the stored list itself rather than the count, so a duplicate entry would show up
  // here.
  EXPECT_EQ(hole.hole->_resourceInRange.size(), 2u);
  // Far outside: the range reaches 8 and the heap's contact adds 1.4, against a distance of 30.
  b.GetTransform().SetPosition(Vec3(0, 0, 30));
  Frame(2);
  EXPECT_FALSE(b.CheckValidaty());
  EXPECT_EQ(hole.hole->ResourcesInRangeCount(), 1);
  // Used up inside the range: no leave report, but it counts no more.
  std::string id;
  // This heap was made with a health of 1, so a single pickup uses it up.
  a.Pickup(id);
  Frame();
  // One heap is used up and the other was moved away, so nothing may be left in range.
  EXPECT_FALSE(hole.hole->IsResourcesInRange());
}

TEST_F(HoleTest, NewWorkersAppearAtTheSpawnPointAndAreCounted) {
  Colony();
  Frame();
  AntWorker* w = hole.hole->SpawnWorker();
  ASSERT_TRUE(w);
  // Only x and z are compared, which leaves the worker free to stand at a different height from
  // the hole.
  EXPECT_NEAR(w->GetTransform().GetPosition().x, hole.hole->GetHolePos().x, 1e-4f);
  EXPECT_NEAR(w->GetTransform().GetPosition().z, hole.hole->GetHolePos().z, 1e-4f);
  EXPECT_EQ(w->CurrentState(), AntWorker::WorkerState::ReturnToHole);
  hole.hole->SpawnWorker();
  EXPECT_EQ(hole.hole->WorkerCount(), 2);
  // The panel text is read without running another frame, so it has to be updated as part of the
  // spawn itself.
  EXPECT_EQ(holeUi->_workerAmountTMP->GetText(), "<color=#F14235>2</color> Workers");
  EXPECT_EQ(holeUi->_capacityAmountTMP->GetText(), "<color=#F14235>1000</color> Capacity");
}

// Each price is one and a half times the last with the fraction dropped: 10, 15, then 22.5 becomes
// 22, 33, 49.5 becomes 49, 73.5 becomes 73, and 109.5 becomes 109. The six purchases cost 202
// together, so 798 of the 1000 remain.
TEST_F(HoleTest, PricesGrowByHalfTruncated) {
  Colony();
  auto& store = Button<WorkerStoreUI>(10);
  Frame();
  food->SetAmount(1000);
  int paid = 0;
  for (const int expected : {15, 22, 33, 49, 73, 109}) {
    // Read before the click, because a successful purchase replaces _cost with the next price.
    const int price = store._cost;
    EXPECT_TRUE(store.OnClicked());
    paid += price;
    EXPECT_EQ(store._cost, expected);
    EXPECT_EQ(store._cost_TMP->GetText(), std::to_string(expected));
  }
  EXPECT_EQ(food->Amount(), 1000 - paid);
}

// The step itself grows and is truncated after each purchase. From 5 at a rate of 0.2 the steps
// are 5, 6, 7, 8, 9 and 10 (6 times 1.2 is 7.2, kept as 7), which add up to 45. From 2 at 0.4 the
// product 2.8 falls back to 2, so that step never grows.
TEST_F(HoleTest, CapacityStepsGrowByTheirRate) {
  struct Case {
    int step;
    float rate;
    std::vector<int> totals;  // maximum raised by, after each purchase
  };
  for (const Case& c : {Case{5, 0.2f, {5, 11, 18, 26, 35, 45}}, Case{2, 0.4f, {2, 4, 6, 8}}}) {
    SCOPED_TRACE(c.step);
    // Restarts the fixture by hand so each case gets a fresh colony. On the first pass this also
    // discards the world the test framework has just set up.
    TearDown();
    SetUp();
    Colony();
    auto& store = Button<CapacityStoreUI>(1);
    store._incretionAmount = c.step;
    store._incretionRate = c.rate;
    Frame();
    food->SetMax(1000000);
    food->SetAmount(1000000);
    // Taken after the maximum was raised, so the totals count just what the purchases add.
    const int start = food->Max();
    for (const int total : c.totals) {
      food->SetAmount(food->Max());  // funds for the rising price
      EXPECT_TRUE(store.OnClicked());
      EXPECT_EQ(food->Max() - start, total);
    }
    EXPECT_EQ(holeUi->_capacityAmountTMP->GetText(),
              "<color=#F14235>" + std::to_string(food->Max()) + "</color> Capacity");
  }
}

// The balance of 19 is one short of both prices. OnClicked still returns true, so its result does
// not tell whether anything was bought; the amounts, prices and step do.
TEST_F(HoleTest, AnUnaffordablePurchaseChangesNothing) {
  Colony();
  auto& capacity = Button<CapacityStoreUI>(20);
  auto& worker = Button<WorkerStoreUI>(20);
  Frame();
  food->SetMax(30);
  food->SetAmount(19);
  EXPECT_TRUE(capacity.OnClicked());
  EXPECT_TRUE(worker.OnClicked());
  EXPECT_EQ(food->Amount(), 19);
  EXPECT_EQ(food->Max(), 30);
  EXPECT_EQ(capacity._cost, 20);
  EXPECT_EQ(worker._cost, 20);
  // The test never sets this step, so 5 is the component's own starting value, unchanged.
  EXPECT_EQ(capacity._incretionAmount, 5);
}

TEST_F(HoleTest, TheBuyWorkerButtonAddsAWorkerOnEveryClick) {
  Colony();
  SceneObject& hud = SceneObject::Create("Hud");
  auto& button =
      UiRect::CreateObject("BuyWorker", canvas->GetTransform()).GetSceneObject().AddComponent<engine::Button>();
  // The HUD is given just the button and no pointer to the hole. Food is still 0 here, so these
  // workers arrive without being paid for.
  hud.AddComponent<AntHUD>()._buyWorker = &button;
  Frame();
  EXPECT_TRUE(button.Click());
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(hole.hole->WorkerCount(), 2);
}

TEST_F(HoleTest, PanelShowsOnChangeHidesLaterAndStaysUpWhileFull) {
  Colony();
  Frame();
  AnimationController& anim = *holeUi->_anim;
  EXPECT_EQ(std::count(anim.GetCalls().begin(), anim.GetCalls().end(), "Play Show"), 1) << "shown once at start";
  EXPECT_EQ(holeUi->_resourceCount_TMP->GetText(), "0");
  // Slightly longer than the one second show time, so the panel has had time to hide.
  Run(1.2f);
  EXPECT_TRUE(anim.IsPlaying("Hide"));
  EXPECT_EQ(holeUi->_currentDuration, 0.0f);

  food->SetMax(3);
  // The amount reaches the maximum, and the full sign is expected at once, with no frame in
  // between.
  food->SetAmount(3);
  EXPECT_TRUE(holeUi->_resourceFullGroup->IsActiveSelf());
  EXPECT_EQ(holeUi->_resourceCount_TMP->GetText(), "3");
  // Forgets the earlier hide, so the check below sees just calls made while the store is full.
  anim.ClearCalls();
  Run(3.0f);
  EXPECT_FALSE(anim.WasCalled("Play Hide")) << "a full store keeps the panel up";
  EXPECT_FALSE(anim.IsPlaying("Hide"));

  // With room again, the show time counts from this change: after 0.5 seconds the panel is still
  // up, and after 1.2 in total it has hidden.
  food->SetMax(8);
  EXPECT_FALSE(holeUi->_resourceFullGroup->IsActiveSelf());
  Run(0.5f);
  EXPECT_FALSE(anim.IsPlaying("Hide"));
  Run(0.7f);
  EXPECT_TRUE(anim.IsPlaying("Hide"));
}

TEST_F(HoleTest, PanelFollowsTheHoleOnScreen) {
  Colony();
  Frame();
  Steer(Vec2(1.0f, 0.0f));
  Run(0.5f);
  // Projects the hole's position through the same main camera and expects the panel within half a
  // screen unit in x and y. Depth is not compared.
  const Vec3 screen = Camera::GetMain()->WorldToScreenPoint(hole.object->GetTransform().GetPosition());
  const Vec3 placed = UiRect::Of(*holeUi->_followHoleGroup).GetPosition();
  EXPECT_NEAR(placed.x, screen.x, 0.5f);
  EXPECT_NEAR(placed.y, screen.y, 0.5f);
}

// A burst piece flies off sideways at one to one and a half times its upward
// speed, with the strength drawn within a tenth of the set one; its collider
// comes on a little later, not at once.
TEST_F(HoleTest, ABurstPieceFliesOutwardsAndItsColliderComesOnLater) {
  Colony();
  Frame();
  std::vector<Vec2> directions;
  for (int i = 0; i < 6; ++i) {
    SceneObject& piece = SceneObject::Create("Piece");
    auto& body = piece.AddComponent<PhysicsBody>();
    body.SetMass(0.5f);
    // Without gravity the velocity after one frame is still the one the burst gave it.
    body.SetUseGravity(false);
    auto& box = piece.AddComponent<BoxCollider>();
    box.SetEnabled(false);
    auto& burst = piece.AddComponent<ImpluseSpawn>();
    burst.impluseRate = 4.0f;
    burst.upRate = 1.0f;
    Frame();
    const Vec3 v = body.GetVelocity();
    // The component writes the drawn strength back into impluseRate, so from here on the field
    // holds the drawn value, between 3.6 and 4.4, and no longer the 4 set above.
    EXPECT_GE(burst.impluseRate, 3.6f - 1e-4f);
    EXPECT_LE(burst.impluseRate, 4.4f + 1e-4f);
    // An impulse divided by the mass gives the speed: at a drawn strength of exactly 4 the piece
    // rises at 1 * 4 / 0.5 = 8.
    EXPECT_NEAR(v.y, burst.upRate * burst.impluseRate / 0.5f, 0.05f);
    const float side = glm::length(Vec2(v.x, v.z)) / v.y;
    EXPECT_GE(side, 1.0f - 1e-3f);
    EXPECT_LE(side, 1.5f + 1e-3f);
    directions.push_back(math::Normalize(Vec2(v.x, v.z)));
    EXPECT_FALSE(box.IsEnabled()) << "not at once";
    Run(0.2f);
    EXPECT_TRUE(box.IsEnabled());
  }
  // Not all the same way.
  float spread = 0.0f;
  // Largest gap between the first direction and the others. Between unit vectors it runs from 0 to
  // 2, and 0.5 is an angle of about 29 degrees.
  for (const Vec2& d : directions) spread = std::max(spread, glm::length(d - directions.front()));
  EXPECT_GT(spread, 0.5f);
}

}  // namespace
}  // namespace ant_test
