/*
 * Provides the fixture that builds a small game scene in code and steps it at 60 frames a second.
 * Creation steps are held from SetUp on, so a test can create objects and fill in their fields
 * first; the first Frames, Seconds or RunUntil call releases them. The usual order is Meadow,
 * Services, Sheep and then frames, and Services has to precede Sheep because the sheep are
 * parented to the group it creates. The raw pointers are set by Services and refer to objects of
 * the current scene, so they go stale when that scene is replaced.
 */
#pragma once
// A small headless meadow for the herding tests: the game's assets, a walkable
// strip along -z, the mode's services, and sheep made like the scene's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "game/modes/sheep/AnimalUnit.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/CountBobble.h"
#include "game/modes/sheep/CountBobbleTrigger.h"
#include "game/modes/sheep/EndScreenUI.h"
#include "game/modes/sheep/GameUIManager.h"
#include "game/modes/sheep/LevelData.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "game/wallet/CurrencyManager.h"

namespace sheep_test {
using engine::SceneObject;
using engine::Vec3;

class SheepWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrinting(false);
    app = std::make_unique<engine::App>();
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    // A fixed seed gives each test the same random sequence, so the choices drawn from it repeat
    // from run to run.
    engine::Random::InitState(11);
    // The event is static and outlives a test's scene, so it is emptied at both ends of a test to
    // drop listeners that belong to earlier objects.
    AnimalUnitManager::OnStartRunning.Clear();
    // Like a scene build: fields are set before the creation steps run.
    app->GetWorld().HoldLifecycle();
    held = true;
  }
  // Runs the held creation steps (once); frames do it by themselves.
  void Ready() {
    if (!held) return;
    // Cleared before the release, so a further Ready call made while the creation steps run
    // returns at once.
    held = false;
    app->GetWorld().ReleaseLifecycle(true);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    AnimalUnitManager::OnStartRunning.Clear();
    // A test that ran no frame still has its steps held; they are released before the scene is
    // taken down. The template scene follows while the app whose world created it still exists.
    Ready();
    bubbleTemplateScene.reset();
    app.reset();  // the scene goes before the assets its panels listen to
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
  }

  Currency& Coins() { return *CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin); }

  // Walkable ground from z = +10 to z = -length, `halfWidth` to each side.
  void Meadow(float length = 120.0f, float halfWidth = 6.0f) {
    SceneObject& o = SceneObject::Create("Meadow");
    // With the default length the centre lies at z = (10 - 120) / 2 = -55 and the depth is 130,
    // which gives the range from -120 to +10.
    o.GetTransform().SetPosition(Vec3(0.0f, 0.0f, (10.0f - length) * 0.5f));
    auto& s = o.AddComponent<engine::NavSurface>();
    s.SetSize(Vec3(2.0f * halfWidth, 1.0f, length + 10.0f));
    // One unit high and centred half a unit down, the ground has its top at y = 0, the height at
    // which sheep are placed. The collider below uses the same box, so walkable area and solid
    // ground coincide.
    s.SetCenter(Vec3(0.0f, -0.5f, 0.0f));
    o.SetTag(tags::Ground);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(Vec3(2.0f * halfWidth, 1.0f, length + 10.0f));
    box.SetCentre(Vec3(0.0f, -0.5f, 0.0f));
  }

  // The services: manager (with the flock group), screens, bubbles, coin panel.
  void Services(int bubbles = 4) {
    group = &SceneObject::Create("SheepGroup");
    group->SetTag(tags::SheepGroup);
    SceneObject& s = SceneObject::Create("Systems");
    manager = &s.AddComponent<AnimalUnitManager>();
    manager->_animalUnitGroup = &group->GetTransform();
    target = &SceneObject::Create("Target");
    manager->SetTargetPos(&target->GetTransform());
    endScreen = &SceneObject::Create("EndScreen");
    failScreen = &SceneObject::Create("FailScreen");
    // Both screens start hidden, so a test that finds one active knows that the game showed it.
    endScreen->SetActive(false);
    failScreen->SetActive(false);
    ui = &s.AddComponent<GameUIManager>();
    ui->_endScreenUI = endScreen;
    ui->_failScreenUI = failScreen;
    // The end screen's lines, as the scene lays them out.
    for (auto [name, format] : {std::pair{"Level", "Level {0}"}, {"Saved", "Saved {0}"}, {"Gold", "+{0}"}}) {
      SceneObject& line = SceneObject::Create(name);
      line.GetTransform().SetParent(&endScreen->GetTransform());
      labels.push_back(&line.AddComponent<engine::TextLabel>(format));
    }
    endUi = &endScreen->AddComponent<EndScreenUI>();
    // The indices follow the order of the loop above: level, saved, gold. They hold only if
    // `labels` was empty when Services was called.
    endUi->_levelCompleteTmp = labels[0];
    endUi->_saveAmountTmp = labels[1];
    endUi->_goldAmountTmp = labels[2];
    SceneObject& panelObject = SceneObject::Create("GoldPanel");
    auto& text = panelObject.AddComponent<engine::TextLabel>("{0}");
    auto& panel = panelObject.AddComponent<BasePanelUI>();
    panel._currency = &Coins();
    panel._uiTextTMP = &text;
    s.AddComponent<CurrencyManager>()._goldPanel = &panel;
    // With zero bubbles neither template nor trigger is made and bubbleTrigger is not set, so
    // tests that read it need the default or another positive number.
    if (bubbles > 0) {
      // The prototype bubble lives in a scene of its own, apart from the objects in play. The
      // trigger keeps a pointer into it, so the fixture owns that scene for the length of the
      // test.
      bubbleTemplateScene = engine::World::Current().CreateTemplateScene("Bubbles");
      SceneObject& t = SceneObject::Create("Bubble", bubbleTemplateScene.get());
      auto& label = t.AddComponent<engine::TextLabel3D>("");
      auto& bubble = t.AddComponent<CountBobble>();
      bubble._text = &label;
      t.AddComponent<engine::AnimationController>();
      auto& trigger = SceneObject::Create("Bubbles").AddComponent<CountBobbleTrigger>();
      trigger._countBobblePrefab = &bubble;
      trigger._poolSize = bubbles;
      bubbleTrigger = &trigger;
    }
  }

  // A sheep as the scene makes it, under the flock group.
  AnimalUnit& Sheep(const Vec3& at) {
    SceneObject& o = SceneObject::Create("Sheep" + std::to_string(sheep.size()));
    o.SetTag(tags::AnimalUnit);
    // Parented first and positioned second, so `at` is the sheep's place in the world whatever the
    // group's own position is.
    o.GetTransform().SetParent(&group->GetTransform());
    o.GetTransform().SetPosition(at);
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.SetSpeed(8.0f);
    agent.SetAcceleration(24.0f);
    agent.SetRadius(0.45f);
    agent.SetStoppingDistance(0.3f);
    o.AddComponent<engine::AnimationController>();
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(Vec3(0.9f, 1.2f, 1.3f));
    // Half the height of 1.2, which puts the bottom of the box at the sheep's feet.
    box.SetCentre(Vec3(0.0f, 0.6f, 0.0f));
    o.AddComponent<engine::PhysicsBody>().SetKinematic(true);
    auto& unit = o.AddComponent<AnimalUnit>();
    // Filled in after the unit has been added, so sheep should be made while the lifecycle is
    // held; otherwise the unit's creation steps may run without a renderer.
    unit._renderer = &o.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    sheep.emplace_back(&unit);
    return unit;
  }

  // A trigger relay of sheep across the meadow at z.
  HitDetector& Relay(const std::string& name, float z, float halfWidth = 6.0f) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(Vec3(0.0f, 0.0f, z));
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    // The volume reaches one unit before and behind z and from the ground up to y = 2. The default
    // width equals the default meadow; a meadow of another width needs the same halfWidth here, or
    // sheep can pass beside the relay.
    box.SetSize(Vec3(2.0f * halfWidth, 2.0f, 2.0f));
    box.SetCentre(Vec3(0.0f, 1.0f, 0.0f));
    auto& relay = o.AddComponent<HitDetector>();
    relay._tagFilter = "AnimalUnit";
    return relay;
  }

  void Frames(int n) {
    Ready();
    for (int i = 0; i < n; ++i) app->Frame(1.0f / 60.0f);
  }
  // Adding a half rounds to the nearest frame instead of cutting off: 0.6 seconds make 36 frames
  // even if the product falls just short of 36.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Frames until `done` holds or `seconds` pass; whether it held.
  template <class F>
  bool RunUntil(F done, float seconds) {
    Ready();
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // test after the loop covers the last frame, whose effect would otherwise be missed.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      app->Frame(1.0f / 60.0f);
    }
    return done();
  }
  int Alive() const { return manager->GetCurrentUnitsAmount(); }

  std::unique_ptr<engine::App> app;
  // Mirrors the hold on the world's lifecycle. Whoever calls HoldLifecycle must set it too, or
  // Ready will not release the steps.
  bool held = false;
  SceneObject* group = nullptr;
  SceneObject* target = nullptr;
  SceneObject* endScreen = nullptr;
  SceneObject* failScreen = nullptr;
  AnimalUnitManager* manager = nullptr;
  GameUIManager* ui = nullptr;
  EndScreenUI* endUi = nullptr;
  CountBobbleTrigger* bubbleTrigger = nullptr;
  std::vector<engine::TextLabel*> labels;
  // Sheep made through Sheep(), in order of creation. Entries stay in place when a sheep is
  // destroyed and then read false, so indices remain stable.
  std::vector<engine::Ref<AnimalUnit>> sheep;
  std::unique_ptr<engine::Scene> bubbleTemplateScene;
};

}  // namespace sheep_test
