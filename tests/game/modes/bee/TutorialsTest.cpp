// The colony's hint sequence and its progress under "TutorialIndex".
#include <optional>

#include "BeeWorld.h"
#include "game/modes/bee/hud/Tutorials.h"

namespace bee_test {
namespace {

// The hints are plain objects with an AnimationController, so a test can tell a hint that is up
// from one that is playing its closing animation.
class Hints : public BeeWorld {
 protected:
  // Three hints: the first and the last close by time, the middle one waits for a call.
  Tutorials& Sequence(bool alwaysClear = false) {
    SceneObject& o = SceneObject::Create("Tutorials");
    auto& t = o.AddComponent<Tutorials>();
    t.isAlwaysClearKey = alwaysClear;
    // A duration of 0 means no time limit: that hint stays until GoNextTutorial() is called.
    const float durations[] = {2.0f, 0.0f, 1.0f};
    for (int i = 0; i < 3; ++i) {
      Tutorials::TutorialUnit unit;
      unit.id = "Hint" + std::to_string(i);
      unit.index = i;
      SceneObject& hint = SceneObject::Create(unit.id);
      hint.SetActive(false);
      hints[i] = &hint.AddComponent<AnimationController>();
      unit.gameObj = &hint;
      unit.displayDuration = durations[i];
      t._tutorialUnits.push_back(std::move(unit));
    }
    pointer = &SceneObject::Create("Pointer");
    pointer->SetActive(false);
    t.tut_BaseResource = pointer;
    // The event belongs to the second hint, so the pointer shows when that hint opens. The lambda
    // refers to the component itself, which outlives this function's local name for it.
    t._tutorialUnits[1].addedEvent->Add(&t, std::function<void()>([&t] { t.Tutorial_Gathering(); }));
    return t;
  }
  bool Shown(int i) const { return hints[i]->GetSceneObject().IsActiveSelf(); }
  // Closing is read from the recorded animation call, because the hint's object stays active until
  // the animation is over.
  bool Closing(int i) const { return hints[i]->WasCalled("Play Bubble_out"); }
  AnimationController* hints[3] = {};
  SceneObject* pointer = nullptr;
};

TEST_F(Hints, HintsFollowOneAnotherAndTheProgressIsStored) {
  Tutorials& t = Sequence();
  Ready();
  Frame();
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(KeyValueStore::Has("TutorialIndex"));
  Run(2.05f);
  EXPECT_TRUE(Closing(0)) << "the first closes after its display time";
  EXPECT_TRUE(Shown(0)) << "and stays up while its closing plays";
  EXPECT_TRUE(Shown(1)) << "the second shows at the same moment";
  EXPECT_TRUE(pointer->IsActiveSelf()) << "its added event ran";
  // The stored number is the index of the last hint closed, not of the one now showing: 0 here,
  // while currentUnitIndex is 1.
  EXPECT_EQ(KeyValueStore::GetInt("TutorialIndex", -1), 0);
  Run(1.0f);
  EXPECT_FALSE(Shown(0));
  Run(10.0f);
  EXPECT_TRUE(Shown(1)) << "no display time: it waits for a call";
  EXPECT_EQ(t.currentUnitIndex, 1);

  LogCapture log;
  t.GoNextTutorial();
  EXPECT_TRUE(Closing(1));
  EXPECT_TRUE(Shown(2));
  EXPECT_EQ(KeyValueStore::GetInt("TutorialIndex", -1), 1);
  // The third hint's 1 second runs out, and with no fourth hint the sequence logs and finishes.
  Run(1.05f);
  EXPECT_TRUE(Closing(2));
  EXPECT_EQ(log.Count("No more tutorial!!!"), 1);
  EXPECT_EQ(KeyValueStore::GetInt("TutorialIndex", -1), 2);
  EXPECT_TRUE(t.IsFinished());
  Run(1.0f);
  EXPECT_FALSE(Shown(2));
}

TEST_F(Hints, TheStoredIndexDecidesWhetherTheSequenceRuns) {
  // Index 2 is the last of three hints, so storing it means finished. A stored 0 starts again from
  // the first hint, and alwaysClear makes even a finished sequence run.
  struct Case {
    std::optional<int> stored;
    bool alwaysClear;
    bool runs;
  } cases[] = {{std::nullopt, false, true}, {0, false, true}, {2, false, false}, {2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored.value_or(-1) << " " << c.alwaysClear);
    // The old app goes before the new one is made, so two never exist together. Sequence() then
    // replaces the hint pointers, which referred to objects of the old world.
    app.reset();  // a fresh start of the scene
    app = std::make_unique<App>();
    app->SetInputSource(&input);
    app->GetWorld().HoldLifecycle();
    held = true;
    // The stored index survives the new app, so the previous case's value has to be removed.
    KeyValueStore::Delete("TutorialIndex");
    if (c.stored) KeyValueStore::SetInt("TutorialIndex", *c.stored);
    Sequence(c.alwaysClear);
    Ready();
    Frame();
    EXPECT_EQ(Shown(0), c.runs);
  }
}

}  // namespace
}  // namespace bee_test
