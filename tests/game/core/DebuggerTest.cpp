// The development-build coin button.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/BuildInfo.h"
#include "game/bootstrap/Debugger.h"
#include "game/core/Tags.h"
#include "game/truck/Truck.h"
#include "game/ui/UI_Coin_Fly_Effect.h"
#include "tests/game/progression/HudScene.h"

using namespace engine;

namespace {

// Adds a truck, a camera, a coin burst and the debug button to the HUD scene. The development flag
// is global, so it is saved before a test and put back afterwards.
class DebuggerTest : public hud::HudScene {
 protected:
  void SetUp() override {
    HudScene::SetUp();
    wasDevelopment = BuildInfo::IsDevelopment();
  }
  void TearDown() override {
    BuildInfo::SetDevelopment(wasDevelopment);
    HudScene::TearDown();
  }
  // The flag is set before the scene is built, so that the Debugger already finds it when it
  // starts. The closing frame lets its first step run.
  void Scene(bool development) {
    BuildInfo::SetDevelopment(development);
    Build([&] {
      CoinPanel();
      SceneObject& cam = SceneObject::Create("Camera");
      cam.SetTag(tags::MainCamera);
      cam.GetTransform().SetPosition(Vec3(0, 10, -10));
      cam.GetTransform().SetEulerAngles(Vec3(45, 0, 0));
      camera = &cam.AddComponent<Camera>();
      SceneObject& t = SceneObject::Create("Truck");
      t.GetTransform().SetPosition(Vec3(3, 0, 2));
      truck = &t.AddComponent<Truck>();
      emitter = &Obj("FlyEffect").AddComponent<UI_Coin_Fly_Effect>();
      emitter->endPos = &Box("CoinCounter", {1100, 650}, {100, 50});
      button = &Obj("AddGoldButton");
      // Starts hidden, so a visible button can only be the Debugger's doing.
      button->SetActive(false);
      debugger = &SceneObject::Create("Debugger").AddComponent<Debugger>();
      debugger->addGoldButtonObj = button;
    });
    Frame();
  }

  bool wasDevelopment = false;
  Camera* camera = nullptr;
  Truck* truck = nullptr;
  UI_Coin_Fly_Effect* emitter = nullptr;
  SceneObject* button = nullptr;
  Debugger* debugger = nullptr;
  // Captures from the fixture's construction, so scene building is covered too.
  LogCapture logs;
};

TEST_F(DebuggerTest, DevelopmentBuildShowsTheButtonWhichAddsAThousandCoinsWithABurst) {
  Scene(true);
  EXPECT_TRUE(button->IsActiveSelf());
  coin->SetAmount(25);
  const Vec3 from = camera->WorldToScreenPoint(truck->GetTransform().GetPosition());
  debugger->AddGold();
  EXPECT_EQ(coin->Amount(), 1025);
  EXPECT_EQ(logs.Count("Debug : Add 1000 coins"), 1);
  EXPECT_FLOAT_EQ(emitter->amount, 10.0f) << "the burst always shows 10";
  // Five icons stand for the whole burst, whatever the sum added.
  ASSERT_EQ(emitter->objectList.size(), 5u);
  for (const auto& icon : emitter->objectList)
    EXPECT_LT(math::Distance(Vec2(icon->GetTransform().GetPosition()), Vec2(from)), 40.0f) << "bursts from the truck";

  // With room for only 10 more, the 1000 is cut off at max.
  coin->SetAmount(coin->Max() - 10);
  debugger->AddGold();
  EXPECT_EQ(coin->Amount(), coin->Max()) << "still clamped by the currency";
}

TEST_F(DebuggerTest, ReleaseBuildKeepsTheButtonHiddenAndAddsNothing) {
  Scene(false);
  EXPECT_FALSE(button->IsActiveSelf());
  coin->SetAmount(25);
  // Called directly and not through the hidden button, so the method itself must refuse.
  debugger->AddGold();
  EXPECT_EQ(coin->Amount(), 25);
  EXPECT_TRUE(emitter->objectList.empty());
  EXPECT_EQ(logs.Count("Debug : Add 1000 coins"), 0);
}

}  // namespace
