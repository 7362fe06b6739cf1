// The truck's cargo logic: nodes in reach, drops offered, taking pieces in, the
// bed and full sign, the trade rate, steering and the move timer.
#include <cmath>

#include "TruckWorld.h"
#include "engine/ui/Image.h"
#include "game/progression/TruckTutorial.h"
#include "game/truck/WoodCapacityUI.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"

using namespace truck_test;

namespace {

class CargoTest : public TruckWorld {
 protected:
  // A piece of `currency` lying at `pos`, as a dying node leaves it.
  SceneObject& Piece(const char* path, const Vec3& pos) {
    SceneObject& p = Clone(*AssetStore::LoadTemplate(path), pos, math::Identity());
    // The spawner offers drops from its own list, so a piece that is merely lying in the scene
    // would not be found.
    parts.spawner->AddDropRes(p);
    return p;
  }
};

TEST_F(CargoTest, ReachSizesFromTheTuningRadius) {
  settings.truckRadius = 6.5f;  // not the field's default of 7
  TruckParts& t = Island();
  Frame();
  // The two ranges are separate: the detector takes the tuned 6.5, while the drop range is 14 and
  // not, say, twice the radius, which would be 13.
  EXPECT_FLOAT_EQ(t.spawner->minDropRange, 14.0f);
  EXPECT_FLOAT_EQ(t.spawner->_resourceDetector->GetComponent<SphereCollider>()->GetRadius(), 6.5f);
}

TEST_F(CargoTest, EmptyLoadAcceptsBothKindsAndTheFirstPieceFixesTheCurrency) {
  TruckParts& t = Island();
  ResourceHolder* tree = nullptr;
  RockResHolder* stone = nullptr;
  settings.tool.baseValue = 3;
  Build([&] {
    tree = &Tree("Tree", Vec3(5, 0, 0));
    stone = &Rock("Stone", Vec3(-5, 0, 0));
  });
  // Raised before the frames in which the nodes enter the reach. A node refused on entry is not
  // looked at again while it stays inside, so raising the level later would come too late.
  t.truck->_tool.SetLevel(3);
  Frame(2);
  EXPECT_TRUE(Listed(*tree));
  EXPECT_TRUE(Listed(*stone));
  EXPECT_TRUE(tree->CheckValidaty());

  // This same piece is offered now and withheld after the wood delivery; nothing but the load's
  // currency changes in between.
  SceneObject& rockPiece = Piece("Res/RockDrop", Vec3(2, 0, 0));
  EXPECT_EQ(t.spawner->GetNearestDrop(Vec3(0.0f)), &rockPiece) << "any currency while the load is empty";

  ASSERT_TRUE(t.spawner->Deliver(currency_ids::Wood));
  EXPECT_EQ(t.spawner->CurrentCurrencyId(), "wood_currency");
  EXPECT_EQ(wood->Amount(), 1);
  EXPECT_TRUE(Listed(*stone)) << "the list is not purged when the id changes";
  EXPECT_EQ(t.spawner->GetNearestDrop(Vec3(0.0f)), nullptr) << "rock drops are no longer offered";
}

TEST_F(CargoTest, NodeAboveTheToolLevelIsRefusedUntilItEntersAnew) {
  TruckParts& t = Island();
  ResourceHolder* tree = nullptr;
  // The last argument is the tool level the tree asks for, one more than the truck starts with.
  Build([&] { tree = &Tree("Tall", Vec3(5, 0, 0), 2); });
  Frame(2);
  EXPECT_FALSE(Listed(*tree));
  t.truck->_tool.SetLevel(2);
  Frame(5);
  EXPECT_FALSE(Listed(*tree)) << "not offered later while it stays inside";
  // Out of the sphere and back in.
  tree->GetTransform().SetPosition(Vec3(30, 0, 0));
  // The frames between the two moves let the exit be seen. Without them the tree would seem never
  // to have left, and no new entry would follow.
  Frame(2);
  tree->GetTransform().SetPosition(Vec3(5, 0, 0));
  Frame(2);
  EXPECT_TRUE(Listed(*tree));
}

TEST_F(CargoTest, NodeLeavesTheListOnLeavingTheSphereOrTouchingTheTruck) {
  TruckParts& t = Island();
  ResourceHolder* far = nullptr;
  ResourceHolder* near = nullptr;
  Build([&] {
    far = &Tree("Far", Vec3(6, 0, 0));
    near = &Tree("Near", Vec3(0, 0, 5));
  });
  Frame(2);
  // Both must be listed first, or the checks for their absence below would pass without proving
  // anything.
  ASSERT_TRUE(Listed(*far) && Listed(*near));
  far->GetTransform().SetPosition(Vec3(20, 0, 0));
  // At 1.5 the tree is nearer than before, so it cannot have dropped out by distance.
  near->GetTransform().SetPosition(Vec3(0, 0, 1.5f));
  Frame(2);
  EXPECT_FALSE(Listed(*far));
  EXPECT_FALSE(far->CheckValidaty());
  EXPECT_FALSE(Listed(*near)) << "touching the truck's body, though still inside the sphere";
  (void)t;
}

TEST_F(CargoTest, DropIsOfferedWithinTheRangeOnly) {
  TruckParts& t = Island();
  Frame();
  // Set after the first frame, as the truck has its range of 14 by then and this has to replace
  // it.
  t.spawner->minDropRange = 4.0f;
  SceneObject& piece = Piece("Res/WoodDrop", Vec3(4, 0, 0));
  EXPECT_TRUE(t.spawner->IsDropNearby());
  EXPECT_EQ(t.spawner->GetNearestDrop(Vec3(0.0f)), &piece) << "exactly at the range";
  // Measured from -0.01 the piece is 4.01 away, just past the range of 4; at 4.0 exactly it is
  // still offered.
  EXPECT_EQ(t.spawner->GetNearestDrop(Vec3(-0.01f, 0, 0)), nullptr);
  t.spawner->AddDropRes(piece);
  EXPECT_EQ(t.spawner->_dropResList.size(), 1u) << "added once";
  t.spawner->RemoveDropRes(piece);
  EXPECT_FALSE(t.spawner->IsDropNearby());

  // A piece destroyed without being picked does not block the others.
  SceneObject& gone = Piece("Res/WoodDrop", Vec3(1, 0, 0));
  SceneObject& kept = Piece("Res/WoodDrop", Vec3(2, 0, 0));
  Destroy(gone);
  Frame();
  EXPECT_EQ(t.spawner->GetNearestDrop(Vec3(0.0f)), &kept);
}

TEST_F(CargoTest, DeliverTakesOnePieceUnlessTheIdIsEmptyOrItsLoadIsFull) {
  TruckParts& t = Island();
  Frame();
  EXPECT_FALSE(t.spawner->Deliver(""));
  // A full rock load with the id cleared afterwards: the refusal must come from the amount, and it
  // must not leave rock behind as the current currency.
  rock->SetAmount(rock->Max());
  t.spawner->SetCurrentCurrencyId("");
  const int before = rock->Amount();
  EXPECT_FALSE(t.spawner->Deliver(currency_ids::Rock));
  EXPECT_EQ(rock->Amount(), before);
  EXPECT_EQ(t.spawner->CurrentCurrencyId(), "") << "a refused piece changes nothing";
  EXPECT_FALSE(t.fullSign->IsActiveSelf()) << "the full sign stays off while the id is empty";

  // Since the refused rock left the id empty, wood can still start a load although rock is full.
  EXPECT_TRUE(t.spawner->Deliver(currency_ids::Wood));
  EXPECT_EQ(wood->Amount(), 1);
  EXPECT_EQ(t.spawner->CurrentCurrencyId(), "wood_currency");
}

// A piece carries its Currency; an id alone is resolved by the database, the first
// currency in list order with that id, and an id that names none loads nothing.
TEST_F(CargoTest, AnIdResolvesToTheFirstCurrencyInListOrderAndAnUnknownIdLoadsNothing) {
  TruckParts& t = Island();
  Frame();
  EXPECT_FALSE(t.spawner->Deliver("no_such_currency"));
  EXPECT_EQ(t.spawner->CurrentCurrencyId(), "") << "a refused piece changes nothing";

  CurrencyDB* db = CurrencyDB::Instance();
  // Lives on this test's stack while the database holds its address, so it has to leave the list
  // before the test ends. The checks in between are EXPECT and not ASSERT, which would return
  // early and skip the pop_back.
  Currency twin = *wood;  // the same id, later in the list
  twin.SetMax(wood->Max());
  // Starts from 0, so a piece that went to the wrong currency would show.
  twin.SetAmount(0);
  db->_currencys.push_back(&twin);
  EXPECT_TRUE(t.spawner->Deliver(currency_ids::Wood));
  EXPECT_EQ(wood->Amount(), 1);
  EXPECT_EQ(twin.Amount(), 0) << "the first in list order takes the piece";
  EXPECT_EQ(t.spawner->CurrentCurrency(), wood);

  // This overload is given the currency itself, so the twin with the same id plays no part.
  EXPECT_TRUE(t.spawner->Deliver(*wood)) << "a piece handed over with its currency";
  EXPECT_EQ(wood->Amount(), 2);
  db->_currencys.pop_back();
}

TEST_F(CargoTest, BedShowsTheLoadAndTheFullSignShowsAFullLoad) {
  // With 8 against 6, a full bed and a full load are told apart: the bed stops showing more at six
  // pieces, yet the sign waits for the eighth.
  settings.capacity.baseValue = 8;  // more than the bed's six pieces
  TruckParts& t = Island();
  Frame();
  EXPECT_EQ(ShownPieces(t.spawner->_resTransformList), 0);
  ASSERT_EQ(t.spawner->_resTransformList.size(), static_cast<size_t>(kBedPieces));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.spawner->Deliver(currency_ids::Wood));
  EXPECT_EQ(ShownPieces(t.spawner->_resTransformList), 3);
  EXPECT_TRUE(t.spawner->_capacityHolder->IsActiveSelf());
  EXPECT_FALSE(t.spawner->_capacityHolder_rock->IsActiveSelf());
  EXPECT_FALSE(t.spawner->IsFullCapacity());
  EXPECT_FALSE(t.fullSign->IsActiveSelf());

  // Runs until a piece is refused: three are loaded already, five more go in, and the ninth
  // attempt ends the loop.
  while (t.spawner->Deliver(currency_ids::Wood)) {
  }
  EXPECT_EQ(wood->Amount(), 8);
  EXPECT_EQ(ShownPieces(t.spawner->_resTransformList), kBedPieces) << "a full bed";
  EXPECT_TRUE(t.spawner->IsFullCapacity());
  EXPECT_TRUE(t.fullSign->IsActiveSelf());
  // The sign belongs to the load kind: without one there is no full load to show.
  t.spawner->SetCurrentCurrencyId("");
  EXPECT_FALSE(t.fullSign->IsActiveSelf());
  // The 8 pieces were kept while the id was empty, so naming wood again makes the load count as
  // full at once.
  t.spawner->SetCurrentCurrencyId(currency_ids::Wood);
  EXPECT_TRUE(t.fullSign->IsActiveSelf());

  // Emptying the load clears the id (the currency reaches 0) and the sign.
  wood->SetAmount(0);
  // Nobody calls the spawner here; it learns of the empty load from the currency's change event.
  EXPECT_EQ(t.spawner->CurrentCurrencyId(), "");
  EXPECT_FALSE(t.fullSign->IsActiveSelf());
  EXPECT_FALSE(t.spawner->_capacityHolder->IsActiveSelf());
}

TEST_F(CargoTest, TradeRateFollowsTheLastLoadCurrency) {
  TruckParts& t = Island();
  Frame();
  // No currency has been carried yet, so there is no rate to give.
  EXPECT_EQ(t.spawner->GetCurrentTradeCurrency(), 0);
  t.spawner->SetCurrentCurrencyId(currency_ids::Rock);
  EXPECT_EQ(t.spawner->GetCurrentTradeCurrency(), 8);
  t.spawner->SetCurrentCurrencyId("");
  EXPECT_EQ(t.spawner->GetCurrentTradeCurrency(), 8) << "an empty id keeps the last currency";
  t.spawner->SetCurrentCurrencyId(currency_ids::Wood);
  EXPECT_EQ(t.spawner->GetCurrentTradeCurrency(), 5);
}

TEST_F(CargoTest, RefreshDerivesTheLoadFromTheAmounts) {
  TruckParts& t = Island();
  Frame();
  rock->SetAmount(2);
  wood->SetAmount(4);
  // Clears the id, so that Refresh has nothing but the amounts, 4 wood and 2 rock, to go by.
  t.spawner->SetCurrentCurrencyId("");
  t.spawner->Refresh();
  EXPECT_EQ(t.spawner->CurrentCurrencyId(), "wood_currency") << "wood first";
  EXPECT_EQ(ShownPieces(t.spawner->_resTransformList), 4);
  wood->SetAmount(0);
  // With wood at 0 the 2 rock that were there all along decide.
  t.spawner->Refresh();
  EXPECT_EQ(t.spawner->CurrentCurrencyId(), "rock_currency");
}

// What the cargo logic tells the load gauge and the tutorial as the load changes.
TEST_F(CargoTest, LoadKindAndFullnessReachTheGaugeAndTheTutorial) {
  WoodCapacityUI* gauge = nullptr;
  TextLabel* estimate = nullptr;
  Image* fill = nullptr;
  SceneObject *woodIcon = nullptr, *rockIcon = nullptr;
  std::vector<SceneObject*> hints;
  TruckTutorial* tutorial = nullptr;
  Build([&] {
    // The scene is put together here and not by Island, so that gauge and tutorial are wired in
    // the same Build as the truck.
    Services();
    Ground();
    MakeTruck();
    auto ui = [&](const char* name) -> SceneObject& {
      return UiRect::CreateObject(name, canvas->GetTransform()).GetSceneObject();
    };
    SceneObject& g = ui("Gauge");
    auto& text = g.AddComponent<TextLabel>("{0}");
    gauge = &g.AddComponent<WoodCapacityUI>();
    gauge->_currency = wood;
    gauge->_uiTextTMP = &text;
    gauge->_woodCurrency = wood;
    gauge->_rockCurrency = rock;
    fill = &ui("Fill").AddComponent<Image>();
    gauge->_capacityFillBarImage = fill;
    estimate = &ui("Estimate").AddComponent<TextLabel>("{0} coins");
    gauge->_estimatedCoinTMP = estimate;
    woodIcon = &ui("WoodIcon");
    rockIcon = &ui("RockIcon");
    // Starts hidden, so its appearance below can be put down to the first rock piece.
    rockIcon->SetActive(false);
    gauge->_woodIcon = woodIcon;
    gauge->_rockIcon = rockIcon;
    parts.spawner->_capacityUI = gauge;
    tutorial = &SceneObject::Create("Tutorial").AddComponent<TruckTutorial>();
    for (int i = 0; i < 2; ++i) {
      SceneObject& hint = SceneObject::Create("Hint");
      SceneObject& area = SceneObject::Create("StepArea");
      // The step areas lie at (40, 0, 0) and (40, 0, 40), away from the origin, so that the steps
      // are not ended by the truck touching them.
      area.GetTransform().SetPosition(Vec3(40.0f, 0, 40.0f * static_cast<float>(i)));
      area.AddComponent<BoxCollider>().SetTrigger(true);
      auto& detector = area.AddComponent<HitDetector>();
      detector._tagFilter = "Player";
      tutorial->tutorialObjs.push_back({&hint, &detector, true});
      hints.push_back(&hint);
    }
  });
  Frame();
  ASSERT_EQ(tutorial->TutorialPass(), 0);

  ASSERT_TRUE(parts.spawner->Deliver(currency_ids::Rock));
  EXPECT_TRUE(rockIcon->IsActiveSelf()) << "the first rock piece turns the gauge to rock";
  EXPECT_FALSE(woodIcon->IsActiveSelf());
  // Makes 4 rock in a load of 5: the bar stands at 4/5 and the estimate at 4 * 8 = 32 coins.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(parts.spawner->Deliver(currency_ids::Rock));
  EXPECT_FLOAT_EQ(fill->GetFillAmount(), 4.0f / 5.0f);
  EXPECT_EQ(estimate->GetText(), "32 coins");
  EXPECT_EQ(tutorial->TutorialPass(), 0) << "not full yet";
  ASSERT_TRUE(parts.spawner->Deliver(currency_ids::Rock));
  EXPECT_EQ(tutorial->TutorialPass(), 1) << "a full load ends the first step";
  EXPECT_FALSE(hints[0]->IsActiveSelf());
  EXPECT_TRUE(hints[1]->IsActiveSelf());

  rock->SetAmount(0);  // sold
  EXPECT_EQ(parts.spawner->CurrentCurrencyId(), "");
  EXPECT_TRUE(rockIcon->IsActiveSelf()) << "an empty id keeps the gauge's choice";
  // Five wood fill the load again, now worth 5 * 5 = 25 coins. The tutorial stays at its second
  // step, which a full load does not end.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(parts.spawner->Deliver(currency_ids::Wood));
  EXPECT_TRUE(woodIcon->IsActiveSelf());
  EXPECT_FALSE(rockIcon->IsActiveSelf());
  EXPECT_EQ(estimate->GetText(), "25 coins");
  EXPECT_EQ(tutorial->TutorialPass(), 1) << "a later full load ends nothing more";
}

TEST_F(CargoTest, JoystickSteersInWorldAxesAndReleasingStopsAtOnce) {
  TruckParts& t = Island();
  Run(0.3f);
  // Zeroed after the warm-up, so the half second of steering below reads as exactly 0.5.
  t.spawner->_moveTime = 0.0f;
  const Vec3 start = t.object->GetTransform().GetPosition();
  Steer(Vec2(1.0f, 0.0f));
  Run(0.5f);
  const Vec3 moved = t.object->GetTransform().GetPosition();
  // Half a second at 8 units per second is 4 units; the bound of 3 leaves room for a start that is
  // not instant.
  EXPECT_GT(moved.x - start.x, 3.0f) << "8 units per second to the right";
  EXPECT_NEAR(moved.z, start.z, 0.05f);
  EXPECT_NEAR(t.spawner->speed, 8.0f, 0.5f);
  const Vec3 facing = t.object->GetTransform().GetForward();
  EXPECT_GT(facing.x, 0.99f) << "faces its direction";
  EXPECT_FLOAT_EQ(t.spawner->_moveTime, 0.5f);
  EXPECT_FALSE(t.spawner->IsMoving());
  // 0.5 + 0.4 would be 0.9, but the timer is held at 0.75, and that ceiling is where IsMoving
  // turns true.
  Run(0.4f);
  EXPECT_TRUE(t.spawner->IsMoving()) << "the timer stops at its ceiling";
  EXPECT_FLOAT_EQ(t.spawner->_moveTime, 0.75f);

  Release();
  // The resting position is read two frames after the release, and from then on it has to stay
  // exactly equal.
  Frame(2);
  const Vec3 stopped = t.object->GetTransform().GetPosition();
  Run(0.5f);
  EXPECT_EQ(t.object->GetTransform().GetPosition(), stopped) << "no coasting";
  EXPECT_FLOAT_EQ(t.spawner->_moveTime, 0.75f) << "falls only with a worker out";

  // With a worker out walking, standing still runs the timer down.
  WoodWorker* w = FirstWorker();
  ASSERT_NE(w, nullptr);
  // The state is forced, so no tree is needed to send the worker out. The timer then falls in real
  // time, 0.75 - 0.5 = 0.25, where neither IsMoving nor IsStop holds; another half second uses up
  // the rest.
  w->_currentState = WoodWorker::WorkerState::GoingToTarget;
  Run(0.5f);
  EXPECT_NEAR(t.spawner->_moveTime, 0.25f, 0.03f);
  EXPECT_FALSE(t.spawner->IsStop());
  Run(0.5f);
  EXPECT_TRUE(t.spawner->IsStop());
}

TEST_F(CargoTest, LeavesTheCurrenciesWhenDestroyed) {
  TruckParts& t = Island();
  Frame();
  // The currency outlives the truck and other listeners may stay on it, so the test asks for fewer
  // than before and not for zero.
  const int before = wood->OnCurrencyChange.ListenerCount();
  Destroy(*t.object);
  Frame();
  EXPECT_LT(wood->OnCurrencyChange.ListenerCount(), before);
  // Changing the amount calls whoever is still listening, so a handler left behind would run on an
  // object that is gone.
  wood->SetAmount(2);  // no call into the destroyed truck
  EXPECT_EQ(wood->Amount(), 2);
}

}  // namespace
