// Delivery boxes: storage counting, whole-load deliveries and the factory's sale.
#include "TruckWorld.h"
#include "engine/runtime/Log.h"
#include "game/core/Tags.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/truck/FactoryBox.h"
#include "game/ui/StorageUI.h"
#include "game/ui/UI_Coin_Fly_Effect.h"
#include "game/wallet/CurrencyIds.h"

using namespace truck_test;

namespace {

// Opens the protected steps for the tests.
class OpenBox : public ComponentOf<OpenBox, BaseDeliveredBox> {
 public:
  using BaseDeliveredBox::OnObjectDestroy;
  // Writes both counts directly, past the wrapping of AddToStorage, so a test can start from any
  // state, even a store that is exactly full.
  void Fill(int stored, int max) {
    _storageCount = stored;
    _maxStorageCount = max;
  }
  void SetLabel(Thistlebay::UI::StorageUI* label) { _stateUI = label; }
};

class BoxTest : public TruckWorld {
 protected:
  // Builds a box that the truck can drive into. The radius goes to the box and not to the
  // collider, which takes it over in the first frame, so run a Frame before relying on the size.
  template <class Box>
  Box& MakeBox(const std::string& name, const Vec3& at, float radius = 2.0f) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    // A trigger lets the truck pass inside and reports the entry instead of blocking it.
    o.AddComponent<SphereCollider>().SetTrigger(true);
    Box& box = o.template AddComponent<Box>();
    box.SetRadius(radius);
    return box;
  }
  // Jumps the truck there without steering, then runs three frames so that the overlap is noticed
  // and the delivery carried out.
  void DriveTruckTo(const Vec3& p) {
    parts.object->GetTransform().SetPosition(p);
    Frame(3);
  }
};

TEST_F(BoxTest, StorageWrapsOncePastItsLimit) {
  Island();
  OpenBox* box = nullptr;
  Build([&] { box = &MakeBox<OpenBox>("Box", Vec3(30, 0, 30)); });
  struct Case {
    int stored, added, max;
    int expected;
    bool result;
  };
  // The limit is taken off once, not as a remainder: 18 + 5 = 23 leaves 3, but 45 leaves 25, still
  // above 20. Landing exactly on the limit wraps as well, so 19 + 1 gives 0 and true; 3 + 5 = 8
  // stays below and gives false.
  for (const Case c :
       {Case{18, 5, 20, 3, true}, Case{0, 45, 20, 25, true}, Case{3, 5, 20, 8, false}, Case{19, 1, 20, 0, true}}) {
    box->Fill(c.stored, c.max);
    EXPECT_EQ(box->AddToStorage(c.added), c.result) << c.stored << "+" << c.added;
    EXPECT_EQ(box->GetStorageCount(), c.expected) << c.stored << "+" << c.added;
  }
  // Set by hand, because adding up to 20 would have wrapped to 0.
  box->Fill(20, 20);
  EXPECT_TRUE(box->IsStorageMax());
}

TEST_F(BoxTest, KindsThatCountAsDeliveryBoxes) {
  Island();
  BaseResource* r = nullptr;
  Build([&] { r = &SceneObject::Create("Thing").AddComponent<BaseResource>(); });
  for (auto [type, expected] : {std::pair{BaseResourceType::House, true}, std::pair{BaseResourceType::Food, false},
                                std::pair{BaseResourceType::Storage, true}, std::pair{BaseResourceType::Net, false}}) {
    // The answer follows the type held at the moment of the call, so one component can serve for
    // all four kinds.
    r->BaseResourceType = type;
    EXPECT_EQ(r->IsDeliveredBox(), expected) << static_cast<int>(type);
  }
}

TEST_F(BoxTest, BoxWithoutALabelSaysSoWhenRemoved) {
  Island();
  OpenBox* box = nullptr;
  Build([&] { box = &MakeBox<OpenBox>("Storage3", Vec3(30, 0, 30)); });
  Frame();
  // Called directly, so the box itself stays in the scene and the message can be counted for this
  // one call.
  box->OnObjectDestroy();
  EXPECT_EQ(logs.Count("Base UI of Storage3 has not assigned or missing"), 1);
}

TEST_F(BoxTest, BoxWithALabelRemovesItWhenRemoved) {
  Island();
  OpenBox* box = nullptr;
  Ref<SceneObject> label;
  Build([&] {
    box = &MakeBox<OpenBox>("Storage4", Vec3(30, 0, 30));
    label = &UiRect::CreateObject("Label", canvas->GetTransform()).GetSceneObject();
    // Assigned inside Build, ahead of the first frame in which the box adopts its label.
    box->SetLabel(&label->AddComponent<Thistlebay::UI::StorageUI>());
  });
  Frame();  // the label becomes the box's own when first active
  box->OnObjectDestroy();
  // Gives the removal a frame to take effect before the Ref is tested.
  Frame();
  EXPECT_FALSE(label) << "the label goes with the box";
  EXPECT_EQ(logs.Count("Base UI of Storage4 has not assigned or missing"), 0);
}

// The colony modes hand one unit at a time to a box: it is counted and the unit is
// sent on its way by the box.
TEST_F(BoxTest, ABeeDeliveringOneUnitIsCountedAndSentBackEmptyHanded) {
  Island();
  OpenBox* box = nullptr;
  FollowTarget* bee = nullptr;
  Ref<SceneObject> piece;
  Build([&] {
    box = &MakeBox<OpenBox>("Storage", Vec3(30, 0, 30));
    SceneObject& home = SceneObject::Create("Queen");
    SceneObject& b = SceneObject::Create("Bee");
    bee = &b.AddComponent<FollowTarget>();
    // The way home; after the delivery the bee's target must be this transform.
    bee->_queenTransform = &home.GetTransform();
    piece = &Child(b, "Piece");
    bee->_resourcePieceObj = piece;
    bee->targetResource = box;
    bee->isHasResource = true;
  });
  Frame();
  box->Fill(4, 20);
  // Puts the bee in the state of one on its way to the store, then calls the delivery by hand, so
  // no flight or collision is needed. The count goes from 4 to 5.
  bee->SetState(FollowTarget::UnitState::ToStorage);
  box->OnDeliver(*bee);
  EXPECT_EQ(box->GetStorageCount(), 5);
  EXPECT_FALSE(bee->isHasResource) << "the piece stays in the box";
  EXPECT_FALSE(piece->IsActiveSelf());
  EXPECT_TRUE(bee->isReturning);
  EXPECT_EQ(bee->_target.Get(), bee->_queenTransform.Get()) << "heading home";
  EXPECT_EQ(bee->state(), FollowTarget::UnitState::ReturnFromStorage);
}

TEST_F(BoxTest, AnAntDeliveringOneUnitIsCountedAndSentBackToItsHole) {
  Island();
  OpenBox* box = nullptr;
  AntWorker* ant = nullptr;
  Ref<SceneObject> piece;
  Build([&] {
    box = &MakeBox<OpenBox>("Storage", Vec3(30, 0, 30));
    SceneObject& a = SceneObject::Create("Ant");
    ant = &a.AddComponent<AntWorker>();
    piece = &Child(a, "Piece");
    ant->_resourcePiece = piece;
  });
  Frame();
  // Flag, visible piece and state are set together after the first frame, to look like an ant that
  // arrives loaded.
  ant->_isHolding = true;
  piece->SetActive(true);
  ant->SetState(AntWorker::WorkerState::DeliverToFactory);
  box->OnDeliver(*ant);
  // The count rises by one per call, so two calls in a row give 2.
  box->OnDeliver(*ant);
  EXPECT_EQ(box->GetStorageCount(), 2) << "one per delivery, no wrap here";
  EXPECT_FALSE(ant->IsHolding());
  EXPECT_FALSE(piece->IsActiveSelf());
  EXPECT_EQ(ant->CurrentState(), AntWorker::WorkerState::ReturnToHole);
}

TEST_F(BoxTest, WholeLoadDeliveriesWithNoLoadCurrencyDoNothing) {
  Island();
  OpenBox* box = nullptr;
  Build([&] { box = &MakeBox<OpenBox>("Store", Vec3(30, 0, 30)); });
  Frame();
  box->Fill(7, 20);
  // Rock is on hand on purpose: the box must go by the load id and not work out a load from the
  // amounts.
  rock->SetAmount(3);
  parts.spawner->SetCurrentCurrencyId("");
  // Drops earlier messages, so the two counted below come from OnDeliverAll and
  // OnDeliverConvertAll, one each.
  logs.Clear();
  EXPECT_FALSE(box->OnDeliverAll());
  EXPECT_EQ(box->OnDeliverConvertAll(), 0);
  EXPECT_EQ(logs.Count("No scriptable ID : "), 2) << "each lookup says so";
  EXPECT_EQ(box->GetStorageCount(), 7);
  EXPECT_EQ(rock->Amount(), 3);
  EXPECT_EQ(box->_acceptedCurrency, nullptr);
}

TEST_F(BoxTest, TruckEnteringABoxDeliversTheWholeLoadIntoStorage) {
  // Set before Island builds the truck, and large enough for the 15 pieces loaded below.
  settings.capacity.baseValue = 20;
  Island();
  OpenBox* box = nullptr;
  Build([&] { box = &MakeBox<OpenBox>("Store", Vec3(30, 0, 30), 2.5f); });
  Frame();
  EXPECT_FLOAT_EQ(box->_collider->GetRadius(), 2.5f) << "sized when first active";
  box->Fill(10, 20);
  // ASSERT stops the test at a refused piece, since a shorter load would make the sum 10 + 15 = 25
  // meaningless.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(parts.spawner->Deliver(currency_ids::Wood));
  DriveTruckTo(Vec3(30, 0, 30));
  EXPECT_EQ(box->GetStorageCount(), 5) << "25 past 20 wraps to 5";
  EXPECT_EQ(wood->Amount(), 0);
  EXPECT_EQ(box->_acceptedCurrency, wood);
  EXPECT_EQ(parts.spawner->CurrentCurrencyId(), "");
}

TEST_F(BoxTest, FactoryPaysPerPieceOfTheCurrentLoadAndEmptiesBoth) {
  struct Case {
    const char* id;
    int pieces;
    int coins;
  };
  // Prices of their own (not the fields' defaults, 5 and 8): the tuning is what pays.
  for (const Case c : {Case{"wood_currency", 12, 72}, Case{"rock_currency", 12, 108}}) {
    // The tuning has to be in place before Island. A capacity of 20 leaves room for the 12 pieces;
    // they pay 12 * 6 = 72 as wood and 12 * 9 = 108 as rock.
    settings.capacity.baseValue = 20;
    settings.coinPerWood = 6;
    settings.coinPerRock = 9;
    Island();
    FactoryBox* factory = nullptr;
    UI_Coin_Fly_Effect* fly = nullptr;
    Build([&] {
      factory = &MakeBox<FactoryBox>("Factory", Vec3(30, 0, -30));
      factory->_wooodCurrency = wood;
      factory->_rockCurrency = rock;
      fly = &UiRect::CreateObject("Fly", canvas->GetTransform()).GetSceneObject().AddComponent<UI_Coin_Fly_Effect>();
      SceneObject& cam = SceneObject::Create("Camera");
      cam.SetTag(tags::MainCamera);
      cam.AddComponent<Camera>();
    });
    Frame();
    for (int i = 0; i < c.pieces; ++i) ASSERT_TRUE(parts.spawner->Deliver(c.id));
    DriveTruckTo(Vec3(30, 0, -30));
    EXPECT_EQ(factory->_coinGain, c.coins) << c.id;
    // The purse starts with 10 coins, so it ends at 82 or 118.
    EXPECT_EQ(coin->Amount(), 10 + c.coins) << c.id;
    EXPECT_FLOAT_EQ(fly->amount, 10.0f) << "the burst shows 10 whatever is paid";
    EXPECT_EQ(wood->Amount(), 0);
    EXPECT_EQ(rock->Amount(), 0);
    EXPECT_EQ(parts.spawner->CurrentCurrencyId(), "");
    // Ends the case with a new scene, so the next one starts from 10 coins again and the
    // framework's own TearDown still has something to take down.
    TearDown();
    SetUp();
  }
}

TEST_F(BoxTest, FactoryWithAnEmptyLoadPaysNothingAndShowsNothing) {
  Island();
  FactoryBox* factory = nullptr;
  UI_Coin_Fly_Effect* fly = nullptr;
  Build([&] {
    factory = &MakeBox<FactoryBox>("Factory", Vec3(30, 0, -30));
    factory->_wooodCurrency = wood;
    factory->_rockCurrency = rock;
    fly = &UiRect::CreateObject("Fly", canvas->GetTransform()).GetSceneObject().AddComponent<UI_Coin_Fly_Effect>();
  });
  Frame();
  int bursts = 0;
  // Counts bursts from here on. The amount field alone could not show that none was played.
  fly->onPlay.Add([&] { ++bursts; });
  rock->SetAmount(3);  // held, but the load id is empty
  parts.spawner->SetCurrentCurrencyId("");
  DriveTruckTo(Vec3(30, 0, -30));
  // Still the 10 coins that the purse starts with.
  EXPECT_EQ(coin->Amount(), 10);
  EXPECT_EQ(bursts, 0);
  EXPECT_EQ(rock->Amount(), 3) << "untouched";
  EXPECT_EQ(factory->_coinGain, 0);
}

}  // namespace
