/*
 * Tests the task that unlocks a truck: a panel of requirement rows, each paid with an amount of
 * one currency and opened only when the row before it is done. The rows' completed flags are the
 * base for the open rows, the ticks and the progress shown. The task's state is 0 before the panel
 * is opened, 1 while under way and 2 when complete. Saves hold the flags, and the state is loaded
 * separately and corrected to fit them.
 */
#include "HudScene.h"
#include "game/progression/UnlockTruck.h"
#include "game/progression/UnlockTruckItem.h"
#include "game/tuning/DataSettings.h"

using namespace engine;

namespace {

// Builds the task and reads its rows as lists of flags, so that a whole panel can be compared in
// one line.
class UnlockTask : public hud::HudScene {
 protected:
  // The task panel with `n` requirement rows side by side; each row's locked
  // overlay is a touch target laid over its deliver button.
  void MakeTask(int n) {
    Build([&] {
      SceneObject& panel = Obj("TaskPanel");
      widget = &Obj("TaskWidget");
      // The widget starts hidden, so a test that finds it visible knows that the task switched it
      // on.
      widget->SetActive(false);
      task = &SceneObject::Create("UnlockTruck").AddComponent<UnlockTruck>();
      task->_upgradeShopObj = &panel;
      task->_taskUIObj = widget;
      task->_capacityFillBarImage = &ImageAt("Bar", {0, 0}, {400, 20}, &panel.GetTransform());
      // The labels hold format strings, so the number of digits is decided by the label and not by
      // the task.
      task->_progressText = &Label("Progress", "{0:.2f}%", &panel.GetTransform());
      task->_taskProgressText = &Label("TaskProgress", "{0:.0f}%", &widget->GetTransform());
      for (int i = 0; i < n; ++i) {
        // Rows start at x 100, 350, 600 and so on. An overlay is 220 wide and begins 10 to the
        // left of its button, so the first covers 90 to 310 and stays clear of the next one at
        // 340.
        const float x = 100.0f + 250.0f * static_cast<float>(i);
        SceneObject& rowObj = Obj("Row", &panel.GetTransform());
        UnlockTruckItem& row = rowObj.AddComponent<UnlockTruckItem>();
        BaseButton& deliver = ButtonAt("Deliver", {x, 300}, {200, 80}, &rowObj.GetTransform());
        row._deliverButton = &deliver;
        row._deliverButtonObj = &deliver.GetSceneObject();
        row._doneIconObj = &Obj("Tick", &rowObj.GetTransform());
        row._doneIconObj->SetActive(false);
        row._deliveredAmountTMP = &Label("Amount", "{0}/{1}", &rowObj.GetTransform());
        row._iconImage = &ImageAt("Icon", {x, 400}, {50, 50}, &rowObj.GetTransform());
        row._lockedOverlayObj = &ImageAt("Lock", {x - 10, 290}, {220, 100}, &rowObj.GetTransform()).GetSceneObject();
        // The order of this list is the order in which the rows open.
        task->_unlockCostItems.push_back(&row);
      }
    });
    wood->SetMax(100);
    rock->SetMax(100);
  }
  UnlockTruckItem& GetRow(int i) { return *task->_unlockCostItems[i]; }
  // Presses at the button's centre through pointer input, so an overlay lying on top can take the
  // press, as it would for a player.
  void Deliver(int i) { Click(CentreOf(*GetRow(i)._deliverButton)); }
  std::vector<bool> Open() const {
    std::vector<bool> out;
    for (const auto& r : task->_unlockCostItems) out.push_back(r->isUnlocked);
    return out;
  }
  std::vector<bool> Ticks() const {
    std::vector<bool> out;
    for (const auto& r : task->_unlockCostItems) out.push_back(r->_doneIconObj->IsActiveSelf());
    return out;
  }

  UnlockTruck* task = nullptr;
  SceneObject* widget = nullptr;
};

}  // namespace

TEST_F(UnlockTask, RequirementsAreDeliveredRowByRowUntilTheTaskIsComplete) {
  MakeTask(3);
  // SetData has two forms: a list of costs sets what each row asks for, while an UnlockTruckData
  // restores which rows are done.
  task->SetData(std::vector<DataSettings::UnlockCost>{{wood, 10}, {rock, 20}, {wood, 30}});
  Frame();
  EXPECT_EQ(Open(), (std::vector<bool>{true, false, false})) << "only the first row is open at the start";
  EXPECT_EQ(task->unlockTruckState, 0);
  EXPECT_FALSE(task->_upgradeShopObj->IsActiveSelf());
  EXPECT_EQ(task->_progressText->GetText(), "0.00%");

  wood->SetAmount(12);
  rock->SetAmount(25);
  task->OpenUnlockUI();
  Frame();
  EXPECT_EQ(task->unlockTruckState, 1);
  EXPECT_TRUE(widget->IsActiveSelf());
  // The 12 wood held are shown as 10, since the text stops at what the row needs.
  EXPECT_EQ(GetRow(0)._deliveredAmountTMP->GetText(), "10/10");

  // 25 rock would be enough for the 20 asked, so only the overlay can be what stops this delivery.
  Deliver(1);
  EXPECT_EQ(rock->Amount(), 25) << "a closed row's overlay takes the press";
  EXPECT_FALSE(GetRow(1).isCompleted);

  Deliver(0);
  EXPECT_EQ(wood->Amount(), 2);
  EXPECT_TRUE(GetRow(0).isCompleted);
  EXPECT_FALSE(GetRow(0)._deliverButtonObj->IsActiveSelf());
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false}));
  // Finishing the first row opens the second and no more; the finished row still counts as open.
  EXPECT_EQ(Open(), (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(GetRow(1)._lockedOverlayObj->IsActiveSelf());
  EXPECT_EQ(task->_progressText->GetText(), "33.33%");
  EXPECT_FLOAT_EQ(task->_capacityFillBarImage->GetFillAmount(), 1.0f / 3.0f);

  Deliver(1);
  EXPECT_EQ(rock->Amount(), 5);
  EXPECT_EQ(task->_progressText->GetText(), "66.67%");
  // The same two thirds appear as 66.67% on the panel and as 67% on the widget, because the
  // formats differ.
  EXPECT_EQ(task->_taskProgressText->GetText(), "67%");

  Deliver(2);
  EXPECT_FALSE(GetRow(2).isCompleted) << "2 wood of 30: nothing happens";
  EXPECT_EQ(wood->Amount(), 2);
  // Sets the amount, replacing the 2 left over, so the delivery of 30 ends at exactly 0.
  wood->SetAmount(30);
  Deliver(2);
  EXPECT_EQ(wood->Amount(), 0);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(task->_progressText->GetText(), "100.00%");
  EXPECT_EQ(task->unlockTruckState, 2);
  EXPECT_FALSE(widget->IsActiveSelf()) << "the widget hides when the task is complete";

  // Opening the panel moves a fresh task to state 1, so a finished one must be shown to stay at 2.
  task->OpenUnlockUI();
  EXPECT_TRUE(task->_upgradeShopObj->IsActiveSelf()) << "the panel still opens, to show the ticks";
  EXPECT_EQ(task->unlockTruckState, 2) << "a completed task stays complete";
  EXPECT_FALSE(widget->IsActiveSelf());
}

TEST_F(UnlockTask, AmountTextShowsTheHeldAmountCappedOrDone) {
  MakeTask(1);
  task->SetData(std::vector<DataSettings::UnlockCost>{{wood, 10}});
  Frame();
  struct Case {
    int held;
    const char* text;
  };
  // Below the need, above it and nothing at all: 7 shows as it is, while 15 is cut to 10. Opening
  // the panel is what redraws the text, so it is done after each change.
  for (const Case& c : {Case{7, "7/10"}, Case{15, "10/10"}, Case{0, "0/10"}}) {
    wood->SetAmount(c.held);
    task->OpenUnlockUI();
    EXPECT_EQ(GetRow(0)._deliveredAmountTMP->GetText(), c.text);
  }
  EXPECT_EQ(GetRow(0)._iconImage->GetSprite(), wood->GetIcon().name);
  wood->SetAmount(10);
  Deliver(0);
  task->OpenUnlockUI();
  EXPECT_EQ(GetRow(0)._deliveredAmountTMP->GetText(), "Done");
}

TEST_F(UnlockTask, RowsPastTheCostListTakeItsLastRecord) {
  MakeTask(4);
  task->SetData(std::vector<DataSettings::UnlockCost>{{wood, 10}, {rock, 20}});
  // Rows 2 and 3 have no cost of their own and repeat the last one, rock 20, instead of reading
  // past the end of the list.
  const std::pair<Currency*, int> expected[] = {{wood, 10}, {rock, 20}, {rock, 20}, {rock, 20}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(GetRow(i).requiredCurrency, expected[i].first) << i;
    EXPECT_EQ(GetRow(i).requiredAmount, expected[i].second) << i;
  }
}

TEST_F(UnlockTask, SavedFlagsAndStateRestoreTheOpenRowsAndTheWidget) {
  MakeTask(4);
  task->SetData(std::vector<DataSettings::UnlockCost>{{wood, 10}});
  Frame();
  UnlockTruck::UnlockTruckData saved;
  ASSERT_TRUE(engine::FromJson(R"({"unlockCostItems":[true,true,false,false]})", saved));
  std::string why;
  ASSERT_TRUE(task->IsValidUnlockData(saved, 1, why)) << why;
  // The flags go in before the state, because SetUnlockState checks the saved state against the
  // rows.
  task->SetData(saved);
  task->SetUnlockState(1);
  // Two rows are done, so the third is open as the next to deliver and the fourth stays closed.
  EXPECT_EQ(Open(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(task->_progressText->GetText(), "50.00%");
  EXPECT_TRUE(widget->IsActiveSelf());
  EXPECT_EQ(engine::ToJson(task->GetUnlockData()), R"({"unlockCostItems":[true,true,false,false]})");

  // Loading the same save again (the testing key) opens no further row.
  task->SetData(saved);
  EXPECT_EQ(Open(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(UnlockTask, TheLoadedStateFollowsTheRowsForCompletion) {
  MakeTask(2);
  task->SetData(std::vector<DataSettings::UnlockCost>{{wood, 10}});
  Frame();
  // Holds the flags of both rows, the state as saved, the state expected after loading, and
  // whether the widget should show.
  struct Case {
    std::vector<bool> flags;
    int saved, loaded;
    bool widget;
  };
  // The rows win over the saved number. With both done the state becomes 2 whatever was saved, and
  // a saved 2 with a row still open falls back to 1. The widget shows only in state 1.
  const Case cases[] = {
      {{true, true}, 1, 2, false},  // written after the panel was opened on a finished task
      {{true, true}, 2, 2, false}, {{true, true}, 0, 2, false},
      {{true, false}, 2, 1, true},  // "complete" with a row still open: under way
      {{true, false}, 1, 1, true}, {{false, false}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "saved " << c.saved << " over " << c.flags[0] << c.flags[1]);
    // Hidden again for each case, or a widget left on by the case before could pass for one
    // switched on here.
    widget->SetActive(false);  // as laid out in the scene
    // Writes the flags straight into the rows, so that SetUnlockState is tried alone, without the
    // loading form of SetData.
    for (int i = 0; i < 2; ++i) GetRow(i).isCompleted = c.flags[static_cast<size_t>(i)];
    task->SetUnlockState(c.saved);
    EXPECT_EQ(task->unlockTruckState, c.loaded);
    EXPECT_EQ(widget->IsActiveSelf(), c.widget);
  }
}

TEST_F(UnlockTask, TwoOfThreeRowsLoadAtTwoThirds) {
  MakeTask(3);
  // Replaced before the costs and flags are set, so the later progress uses this format: 2 of 3
  // gives 66.7 with one digit.
  task->_progressText->SetText("{0:.1f} percent");
  task->SetData(std::vector<DataSettings::UnlockCost>{{wood, 10}});
  Frame();
  task->SetData(UnlockTruck::UnlockTruckData{{true, true, false}});
  EXPECT_EQ(task->_progressText->GetText(), "66.7 percent") << "the label's format decides the digits";
  EXPECT_EQ(task->unlockTruckState, 0) << "not complete, and the state comes from SetUnlockState";
}

TEST_F(UnlockTask, SaveCheckWantsOneFlagPerRowAndAKnownState) {
  MakeTask(2);
  struct Case {
    std::vector<bool> flags;
    int state;
    bool valid;
    const char* why;
  };
  // Each refused case breaks one rule only: too few flags, too many flags, or a state outside 0 to
  // 2.
  const Case cases[] = {
      {{false, false}, 0, true, ""},
      {{true, true}, 2, true, ""},
      {{true}, 1, false, "1 flags, the task has 2 rows"},
      {{true, false, false}, 1, false, "3 flags"},
      {{false, false}, 3, false, "unlockTruckState is 3"},
      {{false, false}, -1, false, "unlockTruckState is -1"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(task->IsValidUnlockData({c.flags}, c.state, why), c.valid) << c.why;
    // Looks for a part of the message, so the wording around it may change while the numbers must
    // be named.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}
