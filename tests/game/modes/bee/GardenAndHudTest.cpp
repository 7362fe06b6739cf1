// Gardening plots and generators growing sources, and the colony HUD: the count
// panels, the queen's label and the label factories.
#include <functional>

#include "BeeWorld.h"
#include "game/modes/bee/sources/GardeningPlot.h"
#include "game/modes/bee/sources/ResourceGenerator.h"

namespace bee_test {
namespace {

using Thistlebay::Gardening::GardeningPlot;
using Thistlebay::Gardening::ResourceGenerator;

// Fixture for things that grow sources. Bed builds a plot or a generator with the children it
// needs, and Sign reads the state that its label shows to the player.
class Garden : public BeeWorld {
 protected:
  // T may be a plot or a generator, since both have the fields filled in below. With `trigger`
  // false the bed gets no area for the queen to enter, so it has to start by itself or through a
  // direct PlowSeed() call.
  template <class T>
  T& Bed(const Vec3& at, float duration, bool trigger) {
    SceneObject& o = SceneObject::Create("Bed");
    o.GetTransform().SetPosition(at);
    SceneObject& plant = Child(o, "Plant");
    // The young plant starts hidden; the plot test expects it to be visible while growing and
    // hidden again once ripe.
    plant.SetActive(false);
    if (trigger) {
      auto& area = o.AddComponent<BoxCollider>();
      area.SetSize(Vec3(2.4f, 3.0f, 2.4f));
      area.SetTrigger(true);
    }
    auto& bed = o.AddComponent<T>();
    // Both tests call Bed before Ready(), so these fields are in place before the first frame
    // runs.
    bed.growingDuration = duration;
    bed._plantTransform = &plant.GetTransform();
    bed._resourceParentTransform = &Child(o, "Ripe").GetTransform();
    return bed;
  }
  // Which of the three signs (empty, growing, ready) shows.
  static int Sign(const UI_follow_worldObject& label) {
    // -1 means that no sign shows and 9 that more than one does. With signs 0 and 2 both active,
    // `shown` goes from -1 to 0 and then to 9, which matches no valid state. The signs have to be
    // the label's first three children, in the order empty, growing, ready.
    int shown = -1;
    for (int i = 0; i < 3; ++i)
      if (label.GetTransform().GetChild(i)->GetSceneObject().IsActiveSelf()) shown = shown < 0 ? i : 9;
    return shown;
  }
};

// Follows one plot through its full circle: empty, growing, ready and empty again. The sign is
// checked in each state, because label and plot could drift apart.
TEST_F(Garden, ASeedGrowsAPlotIntoASourceThatEmptiesBackToAPlot) {
  // The colony starts 16 units from the plot, so no contact exists before the first flight.
  Colony(2, Vec3(0, 0, -10));
  GardeningPlot& plot = Bed<GardeningPlot>(Vec3(0, 0, 6), 10.0f, true);
  Ready();
  Frame();
  ASSERT_TRUE(plot._stateUI);
  EXPECT_EQ(Sign(*plot._stateUI), 0);
  EXPECT_TRUE(plot.IsEmpty());
  // No seed: flying over does nothing.
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 6)));
  EXPECT_TRUE(plot.IsEmpty());
  // She leaves before the wallet gets its seeds, so that the flight back is a fresh entry into the
  // plot's area.
  ASSERT_TRUE(FlyTo(Vec3(0, 0, -10)));
  wallet->SetSeed(3);
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 6)));
  EXPECT_TRUE(plot.IsGrowing());
  EXPECT_EQ(wallet->SeedAmount(), 2);
  EXPECT_EQ(Text(seedPanel->_currencyTMP), "2");
  EXPECT_EQ(Sign(*plot._stateUI), 1);
  EXPECT_TRUE(plot._plantTransform->GetSceneObject().IsActiveSelf());
  // Another full exit and entry, this time while growing: the count must stay at 2.
  ASSERT_TRUE(FlyTo(Vec3(0, 0, -10)));
  ASSERT_TRUE(FlyTo(Vec3(0, 0, 6)));
  EXPECT_EQ(wallet->SeedAmount(), 2) << "a growing plot costs nothing";

  // Stops on the first frame at or past 5 of the 10 seconds. The flights above run while the plant
  // grows, so they must take less than 5 s together; otherwise the scale would be read past the
  // half-way point.
  ASSERT_TRUE(RunUntil([&] { return plot._growingTime >= 5.0f; }, 10.0f));
  EXPECT_NEAR(plot._plantTransform->GetLocalScale().x, 1.0f, 0.01f) << "half-way: its size is 1";
  ASSERT_TRUE(RunUntil([&] { return plot.IsReady(); }, 6.0f));
  EXPECT_NEAR(plot._growingTime, 10.0f, 0.02f);
  EXPECT_EQ(Sign(*plot._stateUI), 2);
  EXPECT_FALSE(plot._plantTransform->GetSceneObject().IsActiveSelf());
  ASSERT_TRUE(plot._gardenBaseResource);
  // The plot holds what it grew through a more general type; the cast proves that this one can be
  // harvested like any other source.
  auto* ripe = dynamic_cast<ResourceObject*>(plot._gardenBaseResource.Get());
  ASSERT_TRUE(ripe);
  EXPECT_EQ(ripe->GetTransform().GetParent(), plot._resourceParentTransform.Get());
  // The ripe flower is an ordinary source: harvested to the end, the plot is empty again.
  for (int i = 0; i < 3; ++i) ripe->ResourceTaken();
  // Three pieces use up the ripe flower, and the two frames give the plot time to notice it and
  // change its sign.
  Frame(2);
  EXPECT_TRUE(plot.IsEmpty());
  EXPECT_EQ(Sign(*plot._stateUI), 0);
}

// Sets the two ways of starting side by side: the generator grows without a seed, while the plot
// waits for PlowSeed().
TEST_F(Garden, AGeneratorGrowsByItselfAgainAndAgain) {
  Colony(2, Vec3(0, 0, -10));
  ResourceGenerator& gen = Bed<ResourceGenerator>(Vec3(8, 0, 8), 2.0f, false);
  GardeningPlot& instant = Bed<GardeningPlot>(Vec3(-8, 0, 8), 0.0f, false);
  Ready();
  Frame();
  EXPECT_TRUE(gen.IsGenerating()) << "it never waits empty";
  EXPECT_EQ(Sign(*gen._stateUI), 1);
  instant.PlowSeed();
  Frame();
  EXPECT_TRUE(instant.IsReady()) << "a growing time of 0 ripens on the first growing frame";
  // 3 s is enough for the growing time of 2 s but too short for a second round.
  ASSERT_TRUE(RunUntil([&] { return gen.IsReady(); }, 3.0f));
  auto* ripe = dynamic_cast<ResourceObject*>(gen._gardenBaseResource.Get());
  ASSERT_TRUE(ripe);
  for (int i = 0; i < 3; ++i) ripe->ResourceTaken();
  Frame(2);
  // Once emptied, the generator goes straight back to growing, so its sign is 1 and not the 0 that
  // an emptied plot shows.
  EXPECT_TRUE(gen.IsGenerating());
  EXPECT_EQ(Sign(*gen._stateUI), 1);
}

class Hud : public BeeWorld {};

TEST_F(Hud, CountPanelsShowFromTheFirstItemAndHideAtZero) {
  Colony(2);
  // The format has to be in the label before Ready(). Later counts overwrite this very text, so
  // "x12" can only appear if "x{0}" was read beforehand.
  seedPanel->_currencyTMP->SetText("x{0}");
  rockPanel->_isAlwaysVisible = true;
  Ready();
  Frame();
  EXPECT_FALSE(seedPanel->GetSceneObject().IsActiveSelf());
  EXPECT_TRUE(rockPanel->GetSceneObject().IsActiveSelf()) << "always visible";
  // These calls set the display alone, without going through the wallet. A count of 1 is the
  // lowest that brings up a panel which is not always visible.
  ui->SetSeedTMP(1);
  EXPECT_TRUE(seedPanel->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(Text(seedPanel->_currencyTMP), "x1");
  ui->SetSeedTMP(0);
  EXPECT_FALSE(seedPanel->GetSceneObject().IsActiveSelf());
  ui->SetSeedTMP(12);
  EXPECT_EQ(Text(seedPanel->_currencyTMP), "x12") << "the format is kept";
  ui->SetRockTMP(0);
  EXPECT_TRUE(rockPanel->GetSceneObject().IsActiveSelf());
  ui->SetCoinTMP(42);
  EXPECT_EQ(coinText->GetText(), "42");
  EXPECT_EQ(coins.Amount(), 0) << "the display only";
}

TEST_F(Hud, AFullQueensLabelStaysUpAndOthersHideAfterTheirTime) {
  Colony(2);
  // Set before Ready(), so that the 30 pieces added below fill the queen exactly.
  queen->resAmountCapacity = 30;
  Ready();
  Frame();
  Thistlebay::UI::WorkerUI& label = *queen->_workerUI;
  EXPECT_EQ(label.Obj.Get(), &queen->GetSceneObject());
  EXPECT_TRUE(label.GetSceneObject().IsActiveSelf());
  queen->AddResource(30);
  EXPECT_TRUE(label._resFullObj->IsActiveSelf());
  EXPECT_EQ(Text(label._resAmountTMP), "30");
  // Forgets the triggers recorded so far, so that the checks below see only what happens from here
  // on.
  label._displayGroup->ClearCalls();
  Run(3.0f);
  EXPECT_FALSE(label._displayGroup->WasCalled("SetTrigger Hide")) << "full: it stays";
  // A negative amount takes a piece out. At 29 of 30 she is no longer full and the 2 s display
  // time starts now: nothing is hidden after 1.5 s, but it is after 2.5 s. Counting the 3 s spent
  // full would hide the label too early.
  queen->AddResource(-1);
  EXPECT_FALSE(label._resFullObj->IsActiveSelf());
  Run(1.5f);
  EXPECT_FALSE(label._displayGroup->WasCalled("SetTrigger Hide"));
  Run(1.0f);
  EXPECT_TRUE(label._displayGroup->WasCalled("SetTrigger Hide")) << "29/30 hides after its 2 s";
}

TEST_F(Hud, ASourceLabelRestsOnceHiddenAndWakesWithTheNextPiece) {
  // Far from the source, so that no bee takes a piece and changes the count.
  Colony(2, Vec3(-20, 0, -20));
  ResourceObject& s = Source(Vec3(5, 0, 5), 10);
  Ready();
  Frame();
  auto* label = LabelOf<Thistlebay::UI::ResourceObjUI>(s.GetSceneObject());
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->GetSceneObject().IsActiveSelf());
  Run(2.1f);  // its 2 s display time
  EXPECT_TRUE(label->_displayGroup->WasCalled("SetTrigger Hide"));
  EXPECT_TRUE(label->GetSceneObject().IsActiveSelf()) << "the closing shrink plays first";
  // Hiding has two stages: the "Hide" trigger starts the closing animation, and the object is
  // switched off only after kRestAfterHide. Switching it off at once would cut the animation.
  Run(Thistlebay::UI::ResourceObjUI::kRestAfterHide + 0.1f);
  EXPECT_FALSE(label->GetSceneObject().IsActiveSelf());
  label->_displayGroup->ClearCalls();
  // The label's object is active as soon as the call returns, with the count down from 10 to 9;
  // the "Show" trigger is checked one frame later.
  s.ResourceTaken();
  EXPECT_TRUE(label->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(Text(label->_resAmountTMP), "9");
  Frame();
  EXPECT_TRUE(label->_displayGroup->WasCalled("SetTrigger Show"));
  // Shown again within the rest: it stays up.
  Run(2.1f);
  // This piece arrives after the label has hidden but before its rest is over, so the pending
  // switch-off must be dropped. The wait below outlasts the old rest but ends before a new 2 s
  // display and another rest could pass.
  s.ResourceTaken();
  Run(Thistlebay::UI::ResourceObjUI::kRestAfterHide + 0.1f);
  EXPECT_TRUE(label->GetSceneObject().IsActiveSelf());
}

TEST_F(Hud, EveryFactoryReturnsAnActiveLabelFollowingItsObject) {
  Colony(2);
  Ready();
  Frame();
  SceneObject& thing = SceneObject::Create("Thing");
  // Lambdas rather than member-function pointers: the undefined-behaviour checks of
  // our compiler misread a call through such a pointer in a loop.
  using Factory = std::function<UI_follow_worldObject*(UIManager&, SceneObject&)>;
  // The factories are called through one common signature that returns the labels' base type, so
  // the loop can check the shared rules for all six.
  const Factory factories[] = {[](UIManager& m, SceneObject& o) { return m.CreateResourceGroupUI(o); },
                               [](UIManager& m, SceneObject& o) { return m.CreateGardenPlotGroupUI(o); },
                               [](UIManager& m, SceneObject& o) { return m.CreateWorkerUI(o); },
                               [](UIManager& m, SceneObject& o) { return m.CreateStorageUI(o); },
                               [](UIManager& m, SceneObject& o) { return m.CreateStallUI(o); },
                               [](UIManager& m, SceneObject& o) { return m.CreateShopUI(o); }};
  for (const Factory& f : factories) {
    UI_follow_worldObject* label = f(*ui, thing);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Obj.Get(), &thing);
    // Checks the parents too: an active label under an inactive parent would still be invisible.
    EXPECT_TRUE(label->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(label->GetTransform().GetParent(), ui->_parentTransform.Get());
  }
  // A caller has to be ready for null, which is what a factory returns when its template is not
  // set.
  ui->_shopUIPrefab = nullptr;
  EXPECT_EQ(ui->CreateShopUI(thing), nullptr) << "no template, no label";
}

}  // namespace
}  // namespace bee_test
