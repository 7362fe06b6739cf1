// The flock's registry, the level's end, hits, gates and the level list.
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/modes/sheep/Gate.h"
#include "game/modes/sheep/LevelManager.h"
#include "game/modes/sheep/Multiplier.h"
#include "game/modes/sheep/Substractor.h"
#include "game/modes/sheep/TargetPos.h"
#include "tests/game/modes/sheep/SheepWorld.h"

namespace sheep_test {
namespace {

class Flock : public SheepWorld {
 protected:
  // A new empty scene for the next case of a table.
  void Fresh() {
    Ready();
    app->GetWorld().LoadSceneNow("Case", 0, [](engine::Scene&) {});
    sheep.clear();
    // Services appends three labels and then reads labels[0] to labels[2]. Without this clear, the
    // second case would wire its end screen to the text lines of the scene that was just replaced.
    labels.clear();
    AnimalUnitManager::OnStartRunning.Clear();
    app->GetWorld().HoldLifecycle();
    held = true;
  }
  // n sheep in a row on a meadow, all registered; the run not started.
  void Pen(int n) {
    Meadow();
    Services();
    target->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -60.0f));
    for (int i = 0; i < n; ++i) Sheep(Vec3(-4.0f + static_cast<float>(i), 0.0f, 0.0f));
    Frames(2);
  }
};

// How a level ends when sheep are rewarded or removed.
TEST_F(Flock, LevelEndsOnTheLastRewardOrTheLastRemoval) {
  struct Case {
    const char* what;
    int rewarded;  // of four sheep, the first ones rewarded
    int removed;   // then removed, from sheep `from` on
    int from;
    bool end, fail;
  };
  // The level ends once no unrewarded sheep is left; whether any was rewarded decides which screen
  // shows. In the third row 3 rewarded and 1 removed account for all 4, a win. In the fourth, 2
  // and 1 leave one sheep running, so both screens stay hidden. The last row removes sheep that
  // were already rewarded, which must not turn the win into a loss.
  const Case cases[] = {
      {"all rewarded", 4, 0, 0, true, false},
      {"three rewarded, none removed", 3, 0, 0, false, false},
      {"three rewarded, the fourth removed", 3, 1, 3, true, false},
      {"two rewarded, one of two others removed", 2, 1, 2, false, false},
      {"none rewarded, all removed", 0, 4, 0, false, true},
      {"all rewarded, then all removed: still won", 4, 4, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Pen(4);
    manager->StartRun();
    for (int i = 0; i < c.rewarded; ++i) sheep[static_cast<size_t>(i)]->OnReward();
    for (int i = 0; i < c.removed; ++i) engine::Destroy(sheep[static_cast<size_t>(c.from + i)]->GetSceneObject());
    // The screens are read after a frame, because the removal of a destroyed sheep need not have
    // reached the manager when Destroy returns.
    Frames(1);
    EXPECT_EQ(endScreen->IsActiveSelf(), c.end);
    EXPECT_EQ(failScreen->IsActiveSelf(), c.fail);
  }
}

TEST_F(Flock, RewardCountsOnceAndNumbersTheBubbles) {
  Pen(10);
  manager->StartRun();
  // Taken before the first reward, since the reward multiplies the tint into the current colour.
  // Comparing with a single product also catches a second tint: blue would then be 0.43137255
  // squared, about 0.186 of its start value.
  const engine::Color before = sheep[0]->_renderer->GetColor();
  sheep[0]->OnReward();
  sheep[0]->OnReward();
  EXPECT_EQ(manager->_currentRewarded, 1) << "a second reward changes nothing";
  EXPECT_EQ(sheep[0]->_renderer->GetColor(), before * engine::Color(1.0f, 0.9843137f, 0.43137255f, 1.0f));
  // The screen is checked before each reward, so the last pass sees it still hidden with nine of
  // ten sheep rewarded.
  for (size_t i = 1; i < 10; ++i) {
    EXPECT_FALSE(endScreen->IsActiveSelf());
    sheep[i]->OnReward();
  }
  EXPECT_TRUE(endScreen->IsActiveSelf());
  // The pool of four bubbles is used in turn: the tenth number is on the second bubble.
  ASSERT_EQ(bubbleTrigger->_bobbles.size(), 4u);
  // Numbers 1 to 4 and 5 to 8 go once round the pool, 9 and 10 to its first two bubbles. The
  // bubble used last is expected at the back of the list; in a list of fixed order the back would
  // still read #8.
  EXPECT_EQ(bubbleTrigger->_bobbles.back()->_text->GetText(), "#10");
}

// The end screen writes its lines and pays each time it is shown.
TEST_F(Flock, EndScreenShowsLevelSavedAndGoldAndPaysEachTimeItShows) {
  LevelData::Instance()->currentLevel = 4;
  Pen(12);
  manager->StartRun();
  // The balance is read as a baseline, so the test does not depend on how many coins the wallet
  // starts with.
  const int coins = Coins().Amount();
  for (const auto& s : sheep) s->OnReward();
  ASSERT_TRUE(endScreen->IsActiveSelf());
  EXPECT_EQ(labels[0]->GetText(), "Level 4");
  EXPECT_EQ(labels[1]->GetText(), "Saved 12");
  EXPECT_EQ(labels[2]->GetText(), "+120");
  // Twelve saved sheep pay 120, ten coins each. The second showing below adds the same sum without
  // any new reward, hence 240 over the baseline.
  EXPECT_EQ(Coins().Amount(), coins + 120);
  ui->HideEndScreen();
  ui->ShowEndScreen();
  EXPECT_EQ(labels[2]->GetText(), "+120") << "the formats were kept, not the filled lines";
  EXPECT_EQ(Coins().Amount(), coins + 240);
}

TEST_F(Flock, FourthStrikeOfThirtyRemovesASheepAndPushesNeverLeaveItStopped) {
  Pen(2);
  manager->StartRun();
  AnimalUnit& s = *sheep[0];
  // Health goes 100, 70, 40, 10 in steps of 30, so the fourth strike takes it below zero. Each
  // round waits 0.6 seconds, 36 frames, and checks that immunity and push are over before the next
  // strike lands.
  for (int expected : {70, 40, 10}) {
    s.Hitted(Vec3(10.0f, 0.0f, 0.0f), 30);
    EXPECT_EQ(s._health, expected);
    EXPECT_TRUE(s.isImmune);
    EXPECT_TRUE(s._agent->IsStopped()) << "pushed";
    Seconds(0.6f);
    EXPECT_FALSE(s.isImmune);
    EXPECT_FALSE(s._agent->IsStopped()) << "released after the push";
  }
  EXPECT_TRUE(s.TargetLocked());
  // The search starts at the struck sheep's own position, where it would be the nearest at
  // distance zero. Getting the other sheep back shows that a locked one is skipped.
  EXPECT_EQ(manager->GetNearestUnit(s.GetTransform().GetPosition()), sheep[1].Get()) << "struck sheep are not prey";
  s.Hitted(Vec3(0.0f), 30);
  Frames(1);
  // Checked through the Ref, which reads false once its sheep is gone. The reference `s` must not
  // be used after this strike.
  EXPECT_FALSE(sheep[0]);
  EXPECT_EQ(Alive(), 1);
}

TEST_F(Flock, WalkingAwayFromItsPointPicksANewOneAfterASecond) {
  Pen(1);
  manager->StartRun();
  AnimalUnit& s = *sheep[0];
  // A few frames let the running sheep choose its first point, which is then copied for the later
  // comparisons.
  Frames(5);
  const Vec3 first = s._targetPos;
  // Fake walking backwards: the point ahead, the velocity pointing away from it.
  for (int f = 0; f < 55; ++f) {
    // Set again before each frame, because the sheep's position, and with it the direction away
    // from the point, changes from frame to frame. Normalize needs the sheep to stand off the
    // point, or there is no direction.
    s.SetVelocity(engine::math::Normalize(s.GetTransform().GetPosition() - first) * 6.0f);
    app->Frame(1.0f / 60.0f);
  }
  EXPECT_EQ(s._targetPos, first) << "less than a second";
  // The first loop lasts 55 frames, about 0.92 seconds; these ten bring it to 65 frames, about
  // 1.08. The one-second limit lies between the two checks.
  for (int f = 0; f < 10; ++f) {
    s.SetVelocity(engine::math::Normalize(s.GetTransform().GetPosition() - first) * 6.0f);
    app->Frame(1.0f / 60.0f);
  }
  EXPECT_NE(s._targetPos, first);
}

TEST_F(Flock, MultipliersCopyEachSheepOnceAndSubtractorsStopAtTheirNumber) {
  Pen(5);
  manager->StartRun();
  auto& triple = SceneObject::Create("Triple").AddComponent<Multiplier>();
  triple.multipleirTime = 3;
  auto& sub = SceneObject::Create("Sub").AddComponent<Substractor>();
  sub.amount = 3;
  // Held as a Ref, so the last check can ask whether the subtractor's object is gone without
  // touching a destroyed component.
  engine::Ref<SceneObject> subObject = &sub.GetSceneObject();
  Ready();
  std::vector<engine::Collider*> boxes;
  for (const auto& s : sheep) boxes.push_back(s->GetComponent<engine::BoxCollider>());
  // A multiplier of 3 leaves three sheep for each one that passes, the sheep itself and two
  // copies: 5 become 15.
  for (engine::Collider* b : boxes) triple.OnAnimalUnitHit(*b);
  Frames(1);
  EXPECT_EQ(Alive(), 15);
  // This goes through the manager's list, because copies are registered there, while `sheep` holds
  // just the five made by the fixture.
  for (const auto& s : manager->animalUnits) triple.OnAnimalUnitHit(*s->GetComponent<engine::BoxCollider>());
  Frames(1);
  EXPECT_EQ(Alive(), 15) << "copies and passed sheep are never multiplied again";
  // Four sheep reach a subtractor for three in the same step: the fourth passes.
  for (size_t i = 0; i < 4; ++i) sub.OnAnimalUnitHit(*manager->animalUnits[i]->GetComponent<engine::BoxCollider>());
  Frames(1);
  // Of 15 sheep three are taken, and with its number used up the subtractor's object goes too.
  EXPECT_EQ(Alive(), 12);
  EXPECT_FALSE(subObject);
}

class GateTest : public Flock {
 protected:
  Gate* gate = nullptr;
  engine::NavObstacle* doors[2] = {nullptr, nullptr};
  // Builds a closed gate with two doors and four sheep, one more than the largest requirement used
  // here. The requirement, sign and obstacles are set before Frames releases the creation steps,
  // so the sign can start at "0/3". The gate gets no collider, which lets a test either add a
  // volume or call the trigger methods itself. No bubbles are made, and the run is not started.
  void Build(int requirement) {
    Meadow();
    Services(0);
    SceneObject& g = SceneObject::Create("Gate");
    g.AddComponent<engine::AnimationController>();
    gate = &g.AddComponent<Gate>();
    gate->_requirementAmount = requirement;
    gate->_requirement_TMP = &g.AddComponent<engine::TextLabel3D>("");
    for (auto*& d : doors) {
      d = &SceneObject::Create("Door").AddComponent<engine::NavObstacle>();
      gate->_obstacles.emplace_back(d);
    }
    for (int i = 0; i < 4; ++i) Sheep(Vec3(static_cast<float>(i), 0.0f, 0.0f));
    Frames(2);
  }
  // The sheep must still exist: the Ref is followed without a check.
  engine::Collider& Box(size_t i) { return *sheep[i]->GetComponent<engine::BoxCollider>(); }
};

// Sheep walk into the gate's volume one at a time, each given longer than the
// opening takes: only the third of three opens it, a second after it arrived.
TEST_F(GateTest, TheSheepThatMeetsTheRequirementOpensItASecondLaterAndTheWayASecondAfter) {
  Build(3);
  auto& volume = gate->GetSceneObject().AddComponent<engine::BoxCollider>();
  volume.SetTrigger(true);
  // Around its centre the volume spans x -3 to 3, y 0 to 2 and, after the move below, z -11 to -9.
  volume.SetSize(Vec3(6.0f, 2.0f, 2.0f));
  volume.SetCentre(Vec3(0.0f, 1.0f, 0.0f));
  // No frame runs between adding the volume and this move. At the origin the volume would enclose
  // sheep waiting at z = 0 and count them before the test begins.
  gate->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -10.0f));
  Frames(2);
  ASSERT_EQ(gate->_requirement_TMP->GetText(), "0/3");
  auto walkIn = [&](size_t i) {
    // Sheep 0, 1 and 2 land at x = -2, 0 and 2, all inside the volume and two units apart, so the
    // 0.9 wide boxes do not overlap.
    sheep[i]->GetComponent<engine::NavAgent>()->Warp(Vec3(-2.0f + 2.0f * static_cast<float>(i), 0.0f, -10.0f));
    Frames(2);
  };
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i + 1);
    walkIn(i);
    EXPECT_EQ(gate->_requirement_TMP->GetText(), std::to_string(i + 1) + "/3");
    Seconds(2.5f);
    EXPECT_FALSE(gate->IsOpen()) << "not before the third sheep";
    EXPECT_TRUE(doors[0]->IsEnabled());
  }
  walkIn(2);
  EXPECT_EQ(gate->_requirement_TMP->GetText(), "3/3");
  // With the two frames in walkIn this makes 56 frames since the third sheep was moved, and the
  // next wait makes 68, so a gate opening at about 60 falls between the checks. Another 60 frames
  // pass the moment, a second after the opening, when the doors stop blocking.
  Seconds(0.9f);
  EXPECT_FALSE(gate->IsOpen());
  Seconds(0.2f);
  EXPECT_TRUE(gate->IsOpen()) << "a second after the third sheep";
  EXPECT_TRUE(doors[0]->IsEnabled());
  Seconds(1.0f);
  EXPECT_FALSE(doors[0]->IsEnabled());
  EXPECT_FALSE(doors[1]->IsEnabled());
}

// The trigger methods are called directly, as this gate has no volume of its own. With a
// requirement of 2 the count runs 1, 1, 2, 2 on the four enters, stays 2 when the refused sheep
// leaves, and drops to 1 when sheep 0 leaves.
TEST_F(GateTest, CountsFollowOnlyTheSheepItCounted) {
  Build(2);
  gate->NotifyTriggerEnter(Box(0));
  gate->NotifyTriggerEnter(Box(0));
  EXPECT_EQ(gate->_currentAmount, 1) << "a sheep counts once";
  gate->NotifyTriggerEnter(Box(1));
  gate->NotifyTriggerEnter(Box(2));  // refused: the gate is full
  gate->NotifyTriggerLeave(Box(2));
  EXPECT_EQ(gate->_currentAmount, 2) << "a sheep that was never counted is not uncounted";
  gate->NotifyTriggerLeave(Box(0));
  EXPECT_EQ(gate->_currentAmount, 1);
  // The count did reach 2, so an opening may be pending. Waiting 1.2 seconds, past the one-second
  // delay, shows that a count reached for a moment is not enough.
  Seconds(1.2f);
  EXPECT_FALSE(gate->IsOpen()) << "the count fell below the requirement before the gate opened";
  engine::Destroy(sheep[0]->GetSceneObject());  // left earlier: no second uncount
  Frames(1);
  EXPECT_EQ(gate->_currentAmount, 1);
  engine::Destroy(sheep[1]->GetSceneObject());  // counted: uncounted, and the sign follows
  Frames(1);
  EXPECT_EQ(gate->_currentAmount, 0);
  EXPECT_EQ(gate->_requirement_TMP->GetText(), "0/2");
}

// The level comes up under the level group, its target point shows the first
// sheepAmount sheep of the group and points the flock at itself; loading the level
// again in the same scene replaces it and its target point.
TEST_F(Flock, LevelLoadsShowsItsShareOfTheFlockAndReloadsInPlace) {
  engine::AssetStore::RegisterTemplate("Test/Level", [](SceneObject& root) {
    // The target is created in the root's own scene and parented without keeping its world
    // position, so it stands 40 units down the meadow from wherever the level is placed.
    SceneObject& t = SceneObject::Create("LevelTarget", &root.GetScene());
    t.GetTransform().SetParent(&root.GetTransform(), false);
    t.GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, -40.0f));
    t.AddComponent<TargetPos>();
  });
  LevelData::Instance()->_levels = {engine::TemplateRef<>("Test/Level")};
  // Levels are numbered from 1, so this selects the single entry of the list.
  LevelData::Instance()->currentLevel = 1;
  struct Case {
    int inGroup, alive;
  };
  // The target point keeps its default sheepAmount, which the expected numbers put at 18: of 25
  // sheep seven are dropped, while a group of 10 is below the limit and stays whole.
  for (const Case& c : {Case{25, 18}, Case{10, 10}}) {
    SCOPED_TRACE(c.inGroup);
    Fresh();
    Meadow();
    Services(0);
    SceneObject& levelGroup = SceneObject::Create("Level");
    auto& levels = SceneObject::Create("Levels").AddComponent<LevelManager>();
    // Set while the lifecycle is held, so the manager knows its group before its creation steps
    // run. The first level appears during Frames, without a call to InitLevel.
    levels.levelGroupTransform = &levelGroup.GetTransform();
    for (int i = 0; i < c.inGroup; ++i) Sheep(Vec3(static_cast<float>(i % 5), 0.0f, static_cast<float>(i / 5)));
    Frames(2);
    EXPECT_TRUE(group->IsActiveSelf());
    EXPECT_EQ(group->GetTransform().GetChildCount(), c.alive);
    EXPECT_EQ(Alive(), c.alive);
    ASSERT_EQ(levelGroup.GetTransform().GetChildCount(), 1);
    // Keeps hold of the first level's root, so that the reload can be shown to have removed it and
    // not merely added a second one.
    engine::Ref<SceneObject> first = &levelGroup.GetTransform().GetChild(0)->GetSceneObject();
    ASSERT_TRUE(TargetPos::Instance());
    EXPECT_EQ(manager->TargetPosition(), Vec3(0.0f, 0.0f, -40.0f));

    levels.InitLevel();
    Frames(3);
    EXPECT_FALSE(first);
    ASSERT_EQ(levelGroup.GetTransform().GetChildCount(), 1);
    ASSERT_TRUE(TargetPos::Instance()) << "the new level keeps its target point";
    // The template makes one child, so the first child of the level's root is its target point.
    // Comparing transforms shows that the instance belongs to the new level and not to the one
    // just removed.
    EXPECT_EQ(&TargetPos::Instance()->GetTransform(), levelGroup.GetTransform().GetChild(0)->GetChild(0));
    EXPECT_TRUE(group->IsActiveSelf());
  }
}

TEST(LevelList, NextLevelWrapsAndMissingLevelsAreReported) {
  // There is no fixture here, so the test silences the log itself before it provokes the reports.
  engine::Log::SetPrinting(false);
  LevelData data;
  data._levels = {engine::TemplateRef<>("A"), engine::TemplateRef<>("B"), engine::TemplateRef<>("C")};
  data.currentLevel = 3;
  data.ToNextLevel();
  EXPECT_EQ(data.currentLevel, 1) << "past the last level, back to the first";
  struct Case {
    int current, asked;
    const char* line;
    int currentAfter;
  };
  // Asking for 0 means the current level. If that one is missing, its number is reported and the
  // current level goes back to 1, as with 4 in a list of three. Asking for another missing number,
  // such as 7 or -1, reports that number and leaves the current level alone.
  const Case cases[] = {
      {4, 0, "Level 4 is not available in data", 1},
      {2, 7, "Level 7 is not available in data", 2},
      {2, -1, "Level -1 is not available in data", 2},
      {0, 0, "Level 0 is not available in data", 1},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps the count of one from including lines logged by earlier
    // rows.
    engine::LogCapture log;
    data.currentLevel = c.current;
    EXPECT_EQ(data.GetLevelPrefab(c.asked), nullptr);
    EXPECT_EQ(log.Count(c.line), 1) << c.line;
    EXPECT_EQ(data.currentLevel, c.currentAfter);
  }
}

}  // namespace
}  // namespace sheep_test
