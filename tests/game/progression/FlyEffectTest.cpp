/*
 * Checks the coin icons that fly from a start point to a counter in the HUD: how many leave, how
 * they travel and which reports come back. The fixture wires one emitter to one counter and
 * records its first and last arrival reports in two vectors. A test launches a burst with Fly and
 * steps frames, mostly through Land, until objectList, the icons in flight, is empty; landed icons
 * are then found in objectPool. The vectors are not cleared between bursts, so their sizes count
 * the reports of the whole test.
 */
#include <algorithm>

#include "HudScene.h"
#include "engine/render/Sprite.h"
#include "game/ui/UI_Coin_Fly_Effect.h"
#include "game/ui/UI_Coin_Fly_Move.h"

using namespace engine;

namespace {

// One recorded report. The fields stand in the order of the event's arguments, because the
// listeners fill them by position.
struct Arrival {
  float amount;
  bool isDouble;
  Transform* target;
  bool isDecrease;
};

class FlyEffect : public hud::HudScene {
 protected:
  void SetUp() override {
    HudScene::SetUp();
    Build([&] {
      counter = &Box("CoinCounter", {1100, 650}, {100, 50});
      emitter = &Obj("FlyEffect").AddComponent<UI_Coin_Fly_Effect>();
      emitter->endPos = counter;
    });
    emitter->onFirstUICoinFlyEffectArrived.Add([this](float a, bool d, Transform* t, bool dec) {
      first.push_back({a, d, t, dec});
    });
    emitter->onLastUICoinFlyEffectArrived.Add([this](float a, bool d, Transform* t, bool dec) {
      last.push_back({a, d, t, dec});
    });
    Frame();
  }
  // A `fixed` of 0 lets the amount decide the number of icons, and a null `target` sends them to
  // the counter.
  void Fly(float amount, bool isDouble = false, int fixed = 0, Transform* target = nullptr, bool decrease = false,
           bool scaleDown = false) {
    emitter->OnFlySpecificIcon(sprites::Coin(), start, amount, isDouble, fixed, target, decrease, scaleDown);
  }
  // Runs frames until every icon has landed (at most `seconds`).
  void Land(float seconds = 12.0f) {
    // The frame limit keeps an icon that does not arrive from hanging the test. Land gives no sign
    // of running out, so tests check objectList or the reports afterwards.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !emitter->objectList.empty(); ++i) Frame();
  }
  std::vector<UI_Coin_Fly_Move*> InFlight() const {
    std::vector<UI_Coin_Fly_Move*> out;
    for (const auto& o : emitter->objectList) out.push_back(o->GetComponent<UI_Coin_Fly_Move>());
    return out;
  }

  const Vec3 start{300.0f, 200.0f, 0.0f};
  UiRect* counter = nullptr;
  UI_Coin_Fly_Effect* emitter = nullptr;
  std::vector<Arrival> first, last;
};

}  // namespace

TEST_F(FlyEffect, IconCountFollowsTheRewardAndItsKind) {
  struct Case {
    float amount;
    bool isDouble;
    int fixed;
    size_t icons;
  };
  // Small rewards send one icon per coin, and a plain 10 sends 5. A double reward goes further, 10
  // icons for 10, but 40 stops at 15. A fixed count overrides the amount, here 8 for a reward of
  // 1, and half a coin sends nothing.
  const Case cases[] = {
      {3, false, 0, 3}, {10, false, 0, 5}, {10, true, 0, 10}, {40, true, 0, 15}, {1, false, 8, 8}, {0.5f, false, 0, 0},
  };
  for (const Case& c : cases) {
    Fly(c.amount, c.isDouble, c.fixed);
    EXPECT_EQ(emitter->objectList.size(), c.icons) << c.amount << (c.isDouble ? " double" : "") << " fixed " << c.fixed;
    Land();
    EXPECT_TRUE(emitter->objectList.empty());
  }
  EXPECT_EQ(UI_Coin_Fly_Effect::Instance(), emitter);
}

TEST_F(FlyEffect, ABurstLandsOnItsPanelAndReportsItsFirstAndLastArrival) {
  int played = 0;
  emitter->onPlay.Add([&] { ++played; });
  Fly(10);
  EXPECT_EQ(played, 1);
  // Taken before landing, since objectList is empty afterwards. The pointers stay usable because
  // landed icons are deactivated and pooled, not destroyed.
  const auto icons = InFlight();
  ASSERT_EQ(icons.size(), 5u);
  for (UI_Coin_Fly_Move* m : icons) {
    const Image* img = m->GetSceneObject().GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetSprite(), "coin");
    EXPECT_FALSE(img->IsRaycastTarget()) << "icons never take touches";
    EXPECT_TRUE(m->GetSceneObject().GetTransform().IsChildOf(emitter->GetTransform()));
  }
  Frame();
  EXPECT_TRUE(first.empty()) << "still scattering";
  Land();
  ASSERT_TRUE(emitter->objectList.empty()) << "every icon landed";
  const Vec3 goal = counter->GetTransform().GetPosition();
  for (UI_Coin_Fly_Move* m : icons) {
    EXPECT_LE(glm::distance(Vec2(m->GetTransform().GetPosition()), Vec2(goal)), UI_Coin_Fly_Move::kArriveDistance);
    EXPECT_FALSE(m->GetSceneObject().IsActiveSelf());
  }
  EXPECT_EQ(emitter->objectPool.size(), 5u);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].amount, 10.0f);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].target, nullptr);
  // The emitter's entry for a burst must be gone once its icons are down, or entries would pile up
  // from burst to burst.
  EXPECT_TRUE(emitter->fireCounts.empty());
}

TEST_F(FlyEffect, HomingStartsOnceTheBurstIsWithinItsOverlap) {
  struct Case {
    Vec2 uncertainty;
    bool homesAtOnce;
  };
  for (const Case& c : {Case{{0, 0}, true}, Case{{1, 1}, false}}) {
    emitter->lerpTimerUncertainty = c.uncertainty;
    Fly(1);
    UI_Coin_Fly_Move* m = InFlight().at(0);
    // No frame runs between launch and this check, so a positive timer means that homing began
    // within the launch itself. With an uncertainty of 1 the icon still has to scatter first.
    EXPECT_EQ(m->currentLerpTimer > 0.0f, c.homesAtOnce) << "uncertainty " << c.uncertainty.x;
    Land();
  }
}

TEST_F(FlyEffect, ADecreasingFlightGoesStraightAndGivesNoFirstReport) {
  Fly(2, false, 0, nullptr, /*decrease=*/true);
  const Vec3 goal = counter->GetTransform().GetPosition();
  // Unit length matters: the cross product below is then the icon's distance from the line, in the
  // units of the positions. With dir (1, 0) and an offset of (5, 0.1) it gives -0.1, which exceeds
  // the tolerance of 0.05.
  const Vec2 dir = glm::normalize(Vec2(goal - start));
  for (int i = 0; i < 20; ++i) {
    Frame();
    for (UI_Coin_Fly_Move* m : InFlight()) {
      const Vec2 off = Vec2(m->GetTransform().GetPosition() - start);
      EXPECT_NEAR(off.x * dir.y - off.y * dir.x, 0.0f, 0.05f) << "on the line from start to goal";
    }
  }
  Land();
  EXPECT_TRUE(first.empty());
  ASSERT_EQ(last.size(), 1u);
  EXPECT_FALSE(last[0].isDecrease) << "without a one-off target the report says not decreasing";
}

TEST_F(FlyEffect, AOneOffTargetIsAimedAtReportedOnceAndCleared) {
  UiRect* other = nullptr;
  Build([&] { other = &Box("Other", {100, 600}, {50, 50}); });
  Fly(2, false, 0, &other->GetTransform(), /*decrease=*/true);
  Land();
  // Pooled icons keep the place where they landed, so their positions still show which target they
  // flew to.
  for (const auto& o : emitter->objectPool)
    EXPECT_LE(glm::distance(Vec2(o->GetTransform().GetPosition()), Vec2(other->GetTransform().GetPosition())), 0.3f);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].target, &other->GetTransform());
  EXPECT_TRUE(last[0].isDecrease);
  // The one-off target must not outlive its burst, or the next one would fly there instead of to
  // the counter.
  EXPECT_FALSE(emitter->newEndPos);
}

TEST_F(FlyEffect, TwoBurstsInFlightEachReportFirstAndShareOneLast) {
  Fly(3);
  Frame(5);
  Fly(4);
  EXPECT_EQ(emitter->objectList.size(), 7u);
  int lastWhileFlying = 0;
  while (!emitter->objectList.empty()) {
    // Runs before each frame while icons are in the air, so it counts any last report given too
    // early. The report is allowed no sooner than the frame that empties the list.
    if (!last.empty() && !emitter->objectList.empty()) ++lastWhileFlying;
    Frame();
  }
  EXPECT_EQ(lastWhileFlying, 0);
  ASSERT_EQ(first.size(), 2u);
  std::vector<float> amounts{first[0].amount, first[1].amount};
  // Which burst reports first is not part of this rule, so the amounts are sorted before they are
  // compared.
  std::sort(amounts.begin(), amounts.end());
  EXPECT_EQ(amounts, (std::vector<float>{3.0f, 4.0f})) << "each burst gives its own first report";
  EXPECT_EQ(last.size(), 1u);
}

// An id taken from the number of bursts in flight would repeat here: B, launched beside A, would
// get 1, and C, launched beside B once A is down, would get 1 again. B and C would then share one
// first report.
TEST_F(FlyEffect, BurstIdsStayDistinctWhenAnEarlierBurstHasLanded) {
  emitter->lerpTimerUncertainty = {0, 0};
  Fly(1);  // burst A lands first
  Frame(3);
  // The emitter's value counts at launch, so setting it back to zero for C does not shorten B's
  // scattering.
  emitter->lerpTimerUncertainty = {5, 5};
  Fly(2);  // burst B, still scattering while C comes and goes
  emitter->lerpTimerUncertainty = {0, 0};
  while (first.empty()) Frame();
  Fly(3);  // burst C, launched after A's report while B is in flight
  Land();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].amount, 1.0f);
  EXPECT_EQ(first[1].amount, 3.0f) << "C lands first";
  EXPECT_EQ(first[2].amount, 2.0f) << "B still gets its own report";
}

TEST_F(FlyEffect, NothingFliesWhileCollectable) {
  emitter->isCollectable = true;
  Fly(10);
  EXPECT_TRUE(emitter->objectList.empty());
  // A refused burst must leave no entry either, since no icon would arrive to clear it.
  EXPECT_TRUE(emitter->fireCounts.empty());
}

TEST_F(FlyEffect, PooledIconsAreReusedAndStartAtFullScale) {
  Fly(5, false, 0, nullptr, false, /*scaleDown=*/true);
  Land();
  // Landed icons remain children of the emitter. An unchanged count after the next launch
  // therefore shows that pooled icons were used, and five icons for a pool of five leave the pool
  // empty.
  const int children = emitter->GetTransform().GetChildCount();
  ASSERT_EQ(emitter->objectPool.size(), 5u);
  for (const auto& o : emitter->objectPool) EXPECT_LT(o->GetTransform().GetLocalScale().x, 1.0f) << "shrank on the way";

  Fly(5);
  EXPECT_EQ(emitter->GetTransform().GetChildCount(), children) << "no new icon objects";
  EXPECT_TRUE(emitter->objectPool.empty());
  for (UI_Coin_Fly_Move* m : InFlight()) {
    // The first burst shrank these same objects, so the scale has to be reset when an icon leaves
    // the pool.
    EXPECT_EQ(m->GetTransform().GetLocalScale(), Vec3(1.0f));
    EXPECT_TRUE(m->GetSceneObject().IsActiveSelf());
  }
  Land();
}

TEST_F(FlyEffect, AnUnsetHomingTimeStillLands) {
  // A homing time of zero must not keep icons in the air. If it did, Land would give up at its
  // limit and the checks below would fail.
  emitter->lerpCurveTimer = 0.0f;
  Fly(2);
  Land();
  EXPECT_TRUE(emitter->objectList.empty());
  EXPECT_EQ(last.size(), 1u);
}
