// The ant colony scene played whole, headless: by its bot for ten minutes, and
// left alone for a few seconds.

#include "bots/BotPlayer.h"
#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/ant/CapacityStoreUI.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/ant/WorkerStoreUI.h"
#include "game/wallet/Currency.h"
#include "scenes/Scenes.h"
#include "scenes/ant/AntColonyTuning.h"
#include "scenes/ant/AntTemplates.h"
#include "tests/scenes/SceneTest.h"

namespace {

// Loads the AntColony scene, lets it run and judges it by its state report, the components of its
// objects and the captured log. The long runs cover play with the bot and without it; bots are
// attached before the scene is loaded. The store cases skip the play: they write the food amount
// directly, click the buttons and compare with the tuning or the stores' own limits. Where a
// LogCapture is used, it is made before the load, so that errors logged while loading fail the
// test too.
class AntScene : public SceneTest {};

TEST_F(AntScene, BotGrowsTheColonyForTenMinutesWithoutAnError) {
  islehaul::AttachBots(*app);
  engine::LogCapture log;
  ASSERT_TRUE(app->LoadScene("AntColony"));
  const auto& tuning = islehaul::ant::AntColonyTuning::Get();
  app->Frame(1.0f / 60.0f);
  const HoleSpawner* hole = HoleSpawner::Instance();
  ASSERT_TRUE(hole);
  const engine::Vec3 start = hole->GetTransform().GetPosition();
  double travelled = 0.0;
  engine::Vec3 last = start;
  // The engine's clock ends the loop, not a frame count: 600 s is about 36000 frames. The 1e-9
  // lets a sum that rounding left a hair below 600 count as reached, instead of costing one more
  // frame.
  while (engine::Time::GetUnscaledTimeAsDouble() + 1e-9 < 600.0) {
    app->Frame(1.0f / 60.0f);
    // Adds up the path frame by frame, since the straight distance from the start would be small
    // for a hole that has slid far and come back.
    travelled += engine::math::Distance(hole->GetTransform().GetPosition(), last);
    last = hole->GetTransform().GetPosition();
  }
  const auto report = engine::StateReport::Collect();
  ASSERT_TRUE(report.contains("ant")) << report.dump();
  const auto& ant = report["ant"];
  const auto& food = ant["currencies"]["ant_food"];
  EXPECT_GT(ant["workers"].get<int>(), tuning.workers.start) << ant.dump(2);
  EXPECT_GT(food["max"].get<int>(), tuning.store.startCapacity) << "a bigger store was bought";
  EXPECT_LE(food["amount"].get<int>(), food["max"].get<int>());
  // Half the tuned minimum is the floor, which leaves room for resources that have been carried
  // off and not yet replaced at the moment of the report.
  EXPECT_GT(ant["resources"].get<int>(), tuning.field.minResourceCount / 2) << "the field never runs dry";
  EXPECT_GT(travelled, 100.0) << "the bot slid the hole from heap to heap";
  const engine::SceneObject* hint = engine::World::Current().GetActiveScene().FindByPath("Canvas/Hint");
  EXPECT_TRUE(hint && !hint->IsActiveSelf()) << "the first hint goes once the hole has been slid";
  for (const auto& line : log.GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(AntScene, LeftAloneTheAntsFillTheStoreAndTheDumpSaysSo) {
  engine::LogCapture log;
  ASSERT_TRUE(app->LoadScene("AntColony"));
  const auto& tuning = islehaul::ant::AntColonyTuning::Get();
  Run(3.0f);
  auto ant = engine::StateReport::Collect()["ant"];
  EXPECT_EQ(ant["workers"], tuning.workers.start);
  EXPECT_EQ(ant["resources"], tuning.field.minResourceCount);
  EXPECT_GT(ant["resourcesInRange"].get<int>(), 0) << "the first heaps lie in reach";
  EXPECT_EQ(ant["currencies"]["ant_food"]["max"], tuning.store.startCapacity);
  // Nobody buys anything: the store fills up to its size and stops there.
  Run(120.0f);
  ant = engine::StateReport::Collect()["ant"];
  EXPECT_EQ(ant["workers"], tuning.workers.start);
  // Equality checks two things at once: the ants have filled the store, and the amount has not
  // gone past its size.
  EXPECT_EQ(ant["currencies"]["ant_food"]["amount"], tuning.store.startCapacity) << ant.dump(2);
  EXPECT_EQ(ant["currencies"]["ant_food"]["max"], tuning.store.startCapacity);
  const engine::SceneObject* hint = engine::World::Current().GetActiveScene().FindByPath("Canvas/Hint");
  EXPECT_TRUE(hint && hint->IsActiveSelf()) << "the hint waits for the first slide";
  for (const auto& line : log.GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The worker's body comes from its file, its pace and timings from the tuning: the
// scene's tuned builder is the one the spawner copies, not the bare file.
TEST_F(AntScene, TheWorkerTemplateIsItsFileWithTheTuningsPace) {
  engine::LogCapture log;
  ASSERT_TRUE(app->LoadScene("AntColony"));
  const auto& workers = islehaul::ant::AntColonyTuning::Get().workers;
  engine::SceneObject* root = engine::AssetStore::LoadTemplate(islehaul::ant::kWorkerTemplate);
  ASSERT_TRUE(root);
  const auto* agent = root->GetComponent<engine::NavAgent>();
  const auto* worker = root->GetComponent<AntWorker>();
  ASSERT_TRUE(agent && worker);
  EXPECT_EQ(agent->GetSpeed(), workers.speed);
  EXPECT_EQ(agent->GetAcceleration(), workers.acceleration);
  EXPECT_EQ(agent->GetStoppingDistance(), workers.stoppingDistance);
  EXPECT_EQ(agent->GetAngularSpeed(), 900.0f) << "from the file";
  EXPECT_EQ(worker->_pickupDuration, workers.pickupDuration);
  EXPECT_EQ(worker->_maxIdleTimer, workers.maxIdleTimer);
  ASSERT_TRUE(worker->_anim && worker->_resourcePiece && worker->_graphic);
  EXPECT_TRUE(worker->_anim->FindState("Walk")) << "the legs walk";
  EXPECT_EQ(worker->_resourcePiece->GetName(), "Carried");
  EXPECT_FALSE(worker->_resourcePiece->IsActiveSelf()) << "shown only while carrying";
  // Compares addresses: the animation has to sit on the graphic object itself, not on the root or
  // on a child.
  EXPECT_EQ(&worker->_anim->GetSceneObject(), worker->_graphic.Get());
  for (const auto& line : log.GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The buy-worker button carries both the worker's price and the worker itself:
// a tap buys one only when the price can be paid, and pays it.
TEST_F(AntScene, StoreButtonsSellOnlyWhatCanBePaidForAndRaiseTheirPrices) {
  ASSERT_TRUE(app->LoadScene("AntColony"));
  app->Frame(1.0f / 60.0f);
  const auto& tuning = islehaul::ant::AntColonyTuning::Get();
  engine::Scene& scene = engine::World::Current().GetActiveScene();
  engine::SceneObject* workerObject = scene.FindByPath("Canvas/BuyWorker");
  engine::SceneObject* capacityObject = scene.FindByPath("Canvas/BuyCapacity");
  ASSERT_TRUE(workerObject && capacityObject);
  auto& workerButton = *workerObject->GetComponent<engine::Button>();
  auto& capacityButton = *capacityObject->GetComponent<engine::Button>();
  auto& workerStore = *workerObject->GetComponent<WorkerStoreUI>();
  // Both stores are paid from this one currency, so the amount set here decides what either button
  // can sell.
  Currency& food = *workerStore._mainCurrency;
  const HoleSpawner& hole = *HoleSpawner::Instance();
  ASSERT_EQ(food.Amount(), 0);

  EXPECT_FALSE(workerButton.Click()) << "nothing to pay with";
  EXPECT_FALSE(capacityButton.Click());
  EXPECT_EQ(hole.WorkerCount(), tuning.workers.start);

  // Exactly the price, so a sale has to leave 0. No frame runs between setting the amount and the
  // click, so the button must open as soon as the amount changes.
  food.SetAmount(tuning.store.workerPrice);
  EXPECT_TRUE(workerButton.Click());
  EXPECT_EQ(hole.WorkerCount(), tuning.workers.start + 1);
  EXPECT_EQ(food.Amount(), 0);
  // Whole-number division rounds the raise down: a price of 15 would become 15 + 7 = 22, not 22.5.
  EXPECT_EQ(workerStore._cost, tuning.store.workerPrice + tuning.store.workerPrice / 2);
  EXPECT_FALSE(workerButton.Click()) << "a second tap in the same frame finds the button shut";
  EXPECT_EQ(hole.WorkerCount(), tuning.workers.start + 1);

  food.SetAmount(tuning.store.capacityPrice);
  EXPECT_TRUE(capacityButton.Click());
  EXPECT_EQ(food.Max(), tuning.store.startCapacity + tuning.store.capacityStep);
  EXPECT_EQ(food.Amount(), 0);
  EXPECT_EQ(capacityObject->GetComponent<CapacityStoreUI>()->_cost,
            tuning.store.capacityPrice + tuning.store.capacityPrice / 2);
}

// Prices grow by half with every purchase; far beyond any play they stop growing
// instead of wrapping round, and the store stops at its largest size, sold out.
TEST_F(AntScene, StorePricesAndTheStoreStopAtTheirBoundsInsteadOfOverflowing) {
  ASSERT_TRUE(app->LoadScene("AntColony"));
  app->Frame(1.0f / 60.0f);
  engine::Scene& scene = engine::World::Current().GetActiveScene();
  engine::SceneObject* workerObject = scene.FindByPath("Canvas/BuyWorker");
  engine::SceneObject* capacityObject = scene.FindByPath("Canvas/BuyCapacity");
  ASSERT_TRUE(workerObject && capacityObject);
  auto& workerStore = *workerObject->GetComponent<WorkerStoreUI>();
  auto& capacityStore = *capacityObject->GetComponent<CapacityStoreUI>();
  Currency& food = *workerStore._mainCurrency;

  int lastCost = 0;
  for (int i = 0; i < 70; ++i) {  // 1.5 to the 70th would be far past an int
    // The limit is raised before the amount, so that even the dearest price fits in the store and
    // can be paid.
    food.SetMax(StoreUIButton::kMaxCost);
    food.SetAmount(workerStore._cost);
    ASSERT_TRUE(workerObject->GetComponent<engine::Button>()->Click()) << "purchase " << i;
    // Not strictly greater, because the price stays equal once it has reached kMaxCost.
    ASSERT_GE(workerStore._cost, lastCost) << "purchase " << i;
    ASSERT_LE(workerStore._cost, StoreUIButton::kMaxCost);
    lastCost = workerStore._cost;
  }
  EXPECT_EQ(workerStore._cost, StoreUIButton::kMaxCost);

  // Back to the opening size, as the first loop had stretched the store to kMaxCost and growth is
  // now measured from the start.
  food.SetMax(islehaul::ant::AntColonyTuning::Get().store.startCapacity);
  int lastMax = food.Max(), bought = 0;
  auto& capacityButton = *capacityObject->GetComponent<engine::Button>();
  // The limit of 100 ends the loop even if the store never sells out; the assertion after it then
  // fails with the number of purchases.
  for (; bought < 100 && !capacityStore.IsSoldOut(); ++bought) {
    food.SetAmount(capacityStore._cost);
    // If the price outgrew the store, the amount could not reach it and no further purchase would
    // be possible, so each size has to hold the price of the next step.
    ASSERT_EQ(food.Amount(), capacityStore._cost) << "the store holds its own price, purchase " << bought;
    ASSERT_TRUE(capacityButton.Click()) << "purchase " << bought;
    // Strict, unlike the price check: no purchase may be paid for without a gain in size, the last
    // one before the limit included.
    ASSERT_GT(food.Max(), lastMax) << "purchase " << bought;
    ASSERT_LE(food.Max(), CapacityStoreUI::kMaxCapacity);
    ASSERT_LE(capacityStore._cost, StoreUIButton::kMaxCost);
    ASSERT_GT(capacityStore._incretionAmount, 0);
    lastMax = food.Max();
  }
  ASSERT_TRUE(capacityStore.IsSoldOut()) << "still growing after " << bought << " purchases";
  EXPECT_EQ(food.Max(), CapacityStoreUI::kMaxCapacity);
  // The full price is on hand, so the refusal can only come from being sold out.
  food.SetAmount(capacityStore._cost);
  EXPECT_FALSE(capacityButton.Click()) << "a sold-out store button is shut";
  EXPECT_EQ(food.Max(), CapacityStoreUI::kMaxCapacity);
  EXPECT_EQ(food.Amount(), capacityStore._cost) << "and takes nothing";
}

// Played by the bot for an hour, the colony still grows in the last quarter: more
// ants or a bigger store, both shown on the hole's panel.
TEST_F(AntScene, BotStillGrowsTheColonyInTheLastQuarterOfAnHour) {
  // The random draws of a fresh start, as in `--headless --bot`: the run does not
  // depend on the tests before it.
  engine::Random::InitState(0x15e4a01u);
  islehaul::AttachBots(*app);
  engine::LogCapture log;
  ASSERT_TRUE(app->LoadScene("AntColony"));
  // Reads a new report on every call and returns ants first, store size second, the order in which
  // the results are unpacked.
  const auto visible = [] {
    const auto ant = engine::StateReport::Collect()["ant"];
    return std::pair(ant["workers"].get<int>(), ant["currencies"]["ant_food"]["max"].get<int>());
  };
  Run(2700.0f);
  const auto [workers, capacity] = visible();
  Run(3600.0f);
  const auto [workersAfter, capacityAfter] = visible();
  EXPECT_GE(workersAfter, workers);
  EXPECT_GE(capacityAfter, capacity);
  // One of the two has to grow; the checks above only keep the other from shrinking. From 40 ants
  // and a store of 200, a result of 41 and 200 passes, while 40 and 200 again fails.
  EXPECT_TRUE(workersAfter > workers || capacityAfter > capacity)
      << "between 2700 s and 3600 s: " << workers << " ants and a store of " << capacity << " stayed as they were";
  for (const auto& line : log.GetLines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
