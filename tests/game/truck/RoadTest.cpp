// One load from a tree to coins, played only through frames: the truck drives so a
// tree enters its sphere, a worker walks out on its navigation agent, hits the tree
// through the trigger contact, carries the pieces back through the truck's volumes,
// and the truck drives into the factory, which pays through the coin panel.
#include "TruckWorld.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"
#include "game/truck/FactoryBox.h"
#include "game/truck/TruckCamera.h"
#include "game/ui/UI_Coin_Fly_Effect.h"

using namespace truck_test;

namespace {

class RoadTest : public TruckWorld {};

TEST_F(RoadTest, TreeToCoinsOnTheGoldPanelAndAnEmptyLoad) {
  ResourceHolder* tree = nullptr;
  FactoryBox* factory = nullptr;
  UI_Coin_Fly_Effect* fly = nullptr;
  Build([&] {
    Services();
    Ground();
    MakeTruck(Vec3(0.0f));
    tree = &Tree("Tree", Vec3(0, 0, 16));
    SceneObject& f = SceneObject::Create("Factory");
    f.GetTransform().SetPosition(Vec3(0, 0, -20));
    f.AddComponent<SphereCollider>().SetTrigger(true);
    factory = &f.AddComponent<FactoryBox>();
    factory->SetRadius(2.0f);
    factory->_flyIconSprite = sprites::Coin();
    factory->_wooodCurrency = wood;
    factory->_rockCurrency = rock;
    UiRect& flyRect = UiRect::CreateObject("FlyEffect", canvas->GetTransform());
    fly = &flyRect.GetSceneObject().AddComponent<UI_Coin_Fly_Effect>();
    fly->endPos = &UiRect::CreateObject("CoinTarget", canvas->GetTransform());
    SceneObject& cam = SceneObject::Create("Camera");
    cam.SetTag(tags::MainCamera);
    cam.AddComponent<Camera>();
    auto& follow = cam.AddComponent<TruckCamera>();
    follow._target = &parts.object->GetTransform();
    follow._truck = parts.truck;
    follow._truckAgent = parts.spawner;
  });
  int bursts = 0;
  fly->onPlay.Add([&] { ++bursts; });
  TruckParts& t = parts;
  ASSERT_EQ(coin->Amount(), 10);
  ASSERT_EQ(coinText->GetText(), "10");

  // The worker settles in the truck bed.
  WoodWorker* worker = FirstWorker();
  ASSERT_NE(worker, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !worker->_workerGraphic->IsActiveSelf(); }, 5.0f)) << "rides in the bed";
  EXPECT_EQ(worker->_currentState, WoodWorker::WorkerState::Idle);

  // 1. Drive forward until the tree enters the sphere (radius 7).
  EXPECT_FALSE(Listed(*tree));
  Steer(Vec2(0.0f, 1.0f));
  ASSERT_TRUE(RunUntil([&] { return Listed(*tree); }, 5.0f));
  Run(0.4f);  // well inside, so workers stepping out cannot nudge it off the edge
  Release();
  EXPECT_GT(t.object->GetTransform().GetPosition().z, 8.0f);

  // 2-4. The worker walks out, hits the tree until it dies and it drops its pieces.
  ASSERT_TRUE(RunUntil([&] { return worker->IsVisible() && worker->_workerGraphic->IsActiveSelf(); }, 3.0f))
      << "steps out";
  ASSERT_TRUE(RunUntil([&] { return tree->RegisteredWorkerCount() > 0; }, 8.0f)) << "reaches the tree";
  ASSERT_TRUE(RunUntil([&] { return !tree->IsAlive(); }, 8.0f)) << "hits it down";
  EXPECT_FALSE(Listed(*tree)) << "a dead node leaves the reach list";

  // 5-6. Both pieces come back to the truck and are taken in as wood.
  ASSERT_TRUE(RunUntil([&] { return wood->Amount() >= 1; }, 15.0f)) << "first piece";
  EXPECT_EQ(t.spawner->CurrentCurrencyId(), "wood_currency");
  ASSERT_TRUE(RunUntil([&] { return wood->Amount() == 2 && !t.spawner->IsDropNearby(); }, 20.0f)) << "second piece";
  EXPECT_EQ(ShownPieces(t.spawner->_resTransformList), 2) << "on the truck bed";
  ASSERT_TRUE(RunUntil([&] { return !worker->_workerGraphic->IsActiveSelf(); }, 10.0f)) << "back in the bed";

  // 7. Drive into the factory.
  Steer(Vec2(0.0f, -1.0f));
  ASSERT_TRUE(RunUntil([&] { return coin->Amount() != 10; }, 10.0f)) << "the sale";
  Release();
  EXPECT_EQ(factory->_coinGain, 10) << "2 wood at 5 coins";
  EXPECT_EQ(coin->Amount(), 20);
  Frame();
  EXPECT_EQ(coinText->GetText(), "20") << "the gold panel shows the coins";
  EXPECT_EQ(bursts, 1);
  EXPECT_FLOAT_EQ(fly->amount, 10.0f) << "the burst always shows 10";
  EXPECT_FALSE(fly->objectList.empty()) << "icons in flight";

  // 8. An empty load that takes either kind again.
  EXPECT_EQ(wood->Amount(), 0);
  EXPECT_EQ(rock->Amount(), 0);
  EXPECT_EQ(t.spawner->CurrentCurrencyId(), "");
  EXPECT_EQ(ShownPieces(t.spawner->_resTransformList), 0);

  // Driving through the factory again with nothing on board pays nothing.
  Steer(Vec2(0.0f, 1.0f));
  Run(1.0f);
  Steer(Vec2(0.0f, -1.0f));
  Run(2.0f);
  Release();
  EXPECT_EQ(coin->Amount(), 20);
  EXPECT_EQ(bursts, 1);
}

}  // namespace
