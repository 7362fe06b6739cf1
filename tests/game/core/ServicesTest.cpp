/*
 * Drives the effect, prefab, island border, loading screen and analytics components inside an
 * engine App, with frames stepped by hand. Tests that create objects make their App first, then
 * add components and check the result directly or after RunSeconds, which advances 60 frames for
 * each second asked for. The managers are reached through a static Instance(), and the scene
 * loader is one shared registry that the loading tests clear before registering their scenes. The
 * analytics tests follow events from the manager through its services, and read them back from a
 * journal file with one JSON object per line. Some replace the services through a factory, which
 * has to be set before the manager is added.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "TruckScene.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/FXManager.h"
#include "game/core/IslandWhiteUtlity.h"
#include "game/core/LoadingScreen.h"
#include "game/core/PrefabManager.h"

using namespace core_test;
using engine::SceneObject;

class Effects : public CoreTest {};

TEST_F(Effects, SpawnGoodIsSizedCappedParentedAndGoneAfterTwoSeconds) {
  engine::App app;
  auto& fx = SceneObject::Create("fx").AddComponent<FXManager>();
  auto& templ = SceneObject::Create("spark");
  templ.SetActive(false);
  fx.datas.spawnGood = &templ;
  app.Frame(1.0f / 60.0f);
  EXPECT_EQ(FXManager::Instance(), &fx);

  // A size of 3 is used as given, but 12 comes out as 1.5. An oversized request drops to a fixed
  // smaller scale and is not held at the largest size allowed.
  SceneObject* big = fx.PlaySpawnGood({1, 2, 3}, 3.0f);
  SceneObject* capped = fx.PlaySpawnGood({0, 0, 0}, 12.0f);
  auto& parent = SceneObject::Create("rock");
  SceneObject* child = fx.PlaySpawnGood({0, 0, 0}, 1.0f, &parent.GetTransform());
  ASSERT_TRUE(big && capped && child);
  EXPECT_EQ(big->GetTransform().GetPosition(), engine::Vec3(1, 2, 3));
  EXPECT_EQ(big->GetTransform().GetLocalScale(), engine::Vec3(3.0f));
  EXPECT_EQ(capped->GetTransform().GetLocalScale(), engine::Vec3(1.5f));
  EXPECT_EQ(child->GetTransform().GetParent(), &parent.GetTransform());
  // A Ref turns false when its object is destroyed, which the raw pointers cannot show.
  engine::Ref<SceneObject> a = big, c = child;
  // The parent goes at 0.5 seconds and takes the child along well before the child's own two
  // seconds are up. The check at 1.0 finds the free copy alive, and the one at 2.1 finds it gone.
  engine::Destroy(parent, 0.5f);
  RunSeconds(app, 1.0f);
  EXPECT_FALSE(c) << "goes with its parent";
  EXPECT_TRUE(a);
  RunSeconds(app, 1.1f);
  EXPECT_FALSE(a) << "every copy lives two seconds";
}

TEST_F(Effects, HeightsRotationAndTheFirstManagerStays) {
  engine::App app;
  auto& fx = SceneObject::Create("fx").AddComponent<FXManager>();
  // Both managers exist before the first frame, and the one created first is still the one
  // Instance() returns.
  auto& second = SceneObject::Create("fx2").AddComponent<FXManager>();
  app.Frame(1.0f / 60.0f);
  EXPECT_EQ(FXManager::Instance(), &fx);
  EXPECT_TRUE(second.GetSceneObject().IsActiveSelf()) << "a later one is ignored, not destroyed";
  auto& templ = SceneObject::Create("t");
  templ.GetTransform().SetLocalScale(engine::Vec3(0.7f));
  templ.GetTransform().SetRotation(engine::math::Euler({0, 90, 0}));
  fx.datas.enemyDead = &templ;
  fx.datas.attackHit = &templ;
  fx.datas.skillCharge = &templ;
  // This offset raises the attack hit from 1 to 1.4. The other two heights ignore it: the dead
  // enemy effect lands at exactly the 2.0 passed in, and the skill effect at 0.15.
  fx.offSet = 0.4f;
  EXPECT_EQ(fx.PlayEnemyDead({0, 0, 0}, 2.0f)->GetTransform().GetPosition().y, 2.0f);
  SceneObject* hit = fx.PlayAttackHit({0, 1, 0});
  EXPECT_FLOAT_EQ(hit->GetTransform().GetPosition().y, 1.4f);
  EXPECT_EQ(hit->GetTransform().GetLocalScale(), engine::Vec3(0.7f)) << "the template's own scale";
  SceneObject* skill = fx.PlaySkill({0, 0, 0}, 1.0f);
  EXPECT_FLOAT_EQ(skill->GetTransform().GetPosition().y, 0.15f);
  // The dot product of two unit quaternions is 1 when they describe the same rotation. The
  // tolerance allows for rounding.
  EXPECT_NEAR(glm::dot(skill->GetTransform().GetRotation(), templ.GetTransform().GetRotation()), 1.0f, 1e-5f);
  engine::LogCapture log;
  // Callers have to be ready for null: a template that was not set gives no object and one log
  // line.
  EXPECT_EQ(fx.PlaySeedHit({0, 0, 0}), nullptr) << "an unset template";
  EXPECT_EQ(log.GetLines().size(), 1u);
}

TEST_F(Effects, PrefabManagerByKindAndItsMissingLines) {
  engine::App app;
  engine::LogCapture log;
  EXPECT_EQ(PrefabManager::Instance(), nullptr);
  EXPECT_EQ(PrefabManager::Instance(), nullptr);
  EXPECT_EQ(log.Count("<color=red>Missing Prefab Manager in Scene!!!</color>"), 2) << "every time it is read";
  auto& pm = SceneObject::Create("pm").AddComponent<PrefabManager>();
  auto& seed = SceneObject::Create("seed");
  auto& worker = SceneObject::Create("worker");
  pm._dropSeedPrefab = &seed;
  pm._workerUnitPrefab = &worker;
  auto& later = SceneObject::Create("pm2").AddComponent<PrefabManager>();
  // The opposite rule to FXManager: a later manager takes over Instance(). The earlier one still
  // answers from its own fields when called directly.
  EXPECT_EQ(PrefabManager::Instance(), &later) << "the latest one is registered";
  EXPECT_EQ(pm.GetDropItemPrefab(ResourceDropItem::Seed), &seed);
  EXPECT_EQ(pm.GetWorkerUnit(), &worker);
  log.Clear();
  // Neither kind was given a prefab, so each lookup returns null and names its kind in the log.
  EXPECT_EQ(pm.GetDropItemPrefab(ResourceDropItem::Minion), nullptr);
  EXPECT_EQ(pm.GetDropItemPrefab(ResourceDropItem::Rock), nullptr);
  EXPECT_EQ(log.Count("Missing Minion prefab!!!"), 1);
  EXPECT_EQ(log.Count("Missing Rock prefab!!!"), 1);
}

TEST_F(Effects, IslandBorderIsOneUnitWiderAndTwoAndAHalfTaller) {
  engine::App app;
  auto& island = SceneObject::Create("island");
  island.GetTransform().SetLocalScale({4, 2, 8});
  auto& white = SceneObject::Create("white");
  white.GetTransform().SetParent(&island.GetTransform(), false);
  auto& u = island.AddComponent<IslandWhiteUtlity>();
  u.white = &white.GetTransform();
  u.UpdateBorder();
  // The border is a child of the island, so its world scale is the island's scale times its own.
  // Reaching 5, 4.5 and 9 from 4, 2 and 8 takes local scales of 1.25, 2.25 and 1.125, so
  // UpdateBorder has to divide the island's scale out.
  engine::Vec3 world = white.GetTransform().GetLossyScale();
  EXPECT_NEAR(world.x, 5.0f, 1e-5f);
  EXPECT_NEAR(world.y, 4.5f, 1e-5f);
  EXPECT_NEAR(world.z, 9.0f, 1e-5f);
}

class LoadingScene : public CoreTest {};

TEST_F(LoadingScene, EntersTheTruckGameAfterTwoSecondsOfGameTime) {
  engine::SceneLoader::Instance().Clear();
  engine::SceneLoader::Instance().Register(
      "LoadingScene", [](engine::Scene&) { SceneObject::Create("loader").AddComponent<LoadingScreen>(); });
  // The scene callback holds a reference to this flag, so it is declared outside the callback and
  // before the App that runs it.
  bool entered = false;
  engine::SceneLoader::Instance().Register("WoodCollect", [&](engine::Scene&) { entered = true; });
  engine::App app;
  app.LoadScene("LoadingScene");
  // This is 114 frames, just short of two seconds. The 12 frames that follow bring the total to
  // 126, or 2.1 seconds.
  RunSeconds(app, 1.9f);
  EXPECT_FALSE(entered);
  RunSeconds(app, 0.2f);
  EXPECT_TRUE(entered);
  EXPECT_EQ(app.GetWorld().GetActiveScene().GetName(), "WoodCollect");
}

TEST_F(LoadingScene, WaitsLongerWhileGameTimeStands) {
  engine::SceneLoader::Instance().Clear();
  engine::SceneLoader::Instance().Register(
      "LoadingScene", [](engine::Scene&) { SceneObject::Create("loader").AddComponent<LoadingScreen>(); });
  engine::SceneLoader::Instance().Register("WoodCollect", [](engine::Scene&) {});
  engine::App app;
  app.LoadScene("LoadingScene");
  // With the scale at 0, three seconds of frames add nothing to the wait, though they are longer
  // than the wait itself. Once it is back at 1, the full two seconds still have to pass.
  engine::Time::SetTimeScale(0.0f);
  RunSeconds(app, 3.0f);
  EXPECT_EQ(app.GetWorld().GetActiveScene().GetName(), "LoadingScene");
  engine::Time::SetTimeScale(1.0f);
  RunSeconds(app, 2.1f);
  EXPECT_EQ(app.GetWorld().GetActiveScene().GetName(), "WoodCollect");
}

// --- analytics ----------------------------------------------------------------

class Analytics : public CoreTest {
 protected:
  // Each line is parsed by itself, so a broken or half-written line throws and fails the test.
  std::vector<nlohmann::json> JournalLines() {
    std::vector<nlohmann::json> out;
    std::istringstream in(ReadAll(dataDir / "analytics.jsonl"));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(Analytics, StartAndATilePurchaseAreJournalledLineByLine) {
  engine::App app;
  engine::LogCapture log;
  auto& am = SceneObject::Create("analytics").AddComponent<AnalyticManager>();
  app.Frame(1.0f / 60.0f);
  // With the frame before it this makes 31 frames, about 0.52 seconds, so the purchase must carry
  // a time above 0.4.
  RunSeconds(app, 0.5f);
  am.OnUnlock("UnlockedTile", 3);
  auto lines = JournalLines();
  std::vector<std::pair<std::string, std::string>> calls;
  for (const auto& l : lines) {
    calls.emplace_back(l["service"], l["event"]);
    EXPECT_TRUE(l["parameters"].is_object());
    EXPECT_TRUE(l["time"].is_number());
  }
  // The first seven calls come from starting up, in this order, and the last three from the single
  // OnUnlock. The checks below rely on these positions: 7 is the social event and 9 the
  // progression event.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"attribution", "start"},          {"progression", "initialize"}, {"social", "init"},
      {"social", "activateApp"},         {"social", "game_started"},    {"publisher", "gameStart"},
      {"publisher", "hideDebugOverlay"}, {"social", "UnlockedTile"},    {"publisher", "UnlockedTile_3"},
      {"progression", "progression"}};
  EXPECT_EQ(calls, expected);
  // The same level takes a different form for each service: a number here, part of the event name
  // for the publisher, and the text "3" for progression.
  EXPECT_EQ(lines[7]["parameters"]["fb_level"], 3);
  EXPECT_EQ(lines[9]["parameters"]["status"], "complete");
  EXPECT_EQ(lines[9]["parameters"]["level1"], "UnlockedTile");
  EXPECT_EQ(lines[9]["parameters"]["level2"], "3");
  EXPECT_GT(lines[7]["time"].get<double>(), 0.4);
  EXPECT_EQ(lines[0]["parameters"]["environment"], "production");
  EXPECT_TRUE(log.Contains("Attribution SDK initialised"));
  EXPECT_TRUE(log.Contains("UnlockedTile_3"));
  // The manager and the agent survive scene loads.
  EXPECT_EQ(&am.GetSceneObject().GetScene(), &app.GetWorld().GetKeptScene());
}

TEST_F(Analytics, TheAppTokenGoesToTheServiceButNowhereElse) {
  struct Spy : AttributionService {
    std::string token;
    void Start(const Config& c, engine::SceneObject&) override { token = c.appToken; }
  };
  auto spy = std::make_shared<Spy>();
  // Only the attribution service is swapped. The others stay the default ones, so their usual
  // output is there to be searched for the token.
  AnalyticManager::SetServiceFactory([spy] {
    AnalyticManager::Services s = AnalyticManager::DefaultServices();
    s.attribution = spy;
    return s;
  });
  engine::LogCapture log;
  engine::App app;
  auto& am = SceneObject::Create("analytics").AddComponent<AnalyticManager>();
  app.Frame(1.0f / 60.0f);
  am.OnUnlock("UnlockedTile", 1);
  std::string token(AnalyticManager::AppToken());
  ASSERT_EQ(token.size(), 12u);
  EXPECT_EQ(spy->token, token);
  for (const auto& l : log.GetLines()) EXPECT_EQ(l.text.find(token), std::string::npos) << l.text;
  // The whole data folder is walked, so the search covers the journal and any other file the
  // services leave there.
  for (const auto& e : fs::recursive_directory_iterator(dataDir)) {
    if (e.is_regular_file()) {
      EXPECT_EQ(ReadAll(e.path()).find(token), std::string::npos) << e.path();
    }
  }
}

TEST_F(Analytics, HidingTheGameStopsTimeAndShowingItRestartsIt) {
  engine::App app;
  SceneObject::Create("analytics").AddComponent<AnalyticManager>();
  app.Frame(1.0f / 60.0f);
  app.Pause(true);
  EXPECT_EQ(engine::Time::GetTimeScale(), 0.0f);
  app.Pause(false);
  EXPECT_EQ(engine::Time::GetTimeScale(), 1.0f);
  auto lines = JournalLines();
  // The lines from starting up come first, so the pair is looked for at the end. The size is
  // unsigned, and this check keeps size minus 2 from wrapping round.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2]["event"], "hidden");
  EXPECT_EQ(lines.back()["event"], "shown");
}

TEST_F(Analytics, ASocialServiceThatFailsToStartIsSaidOnce) {
  // Init reports that it is done while IsInitialized stays false. Being done therefore does not
  // mean success, and the manager has to ask before it activates the app.
  struct Failing : SocialService {
    int activations = 0;
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()> done, std::function<void(bool)>) override { done(); }
    void ActivateApp() override { ++activations; }
    void LogAppEvent(const std::string&, std::optional<float>, const Parameters&) override {}
    void SetShown(bool) override {}
  };
  auto failing = std::make_shared<Failing>();
  AnalyticManager::SetServiceFactory([failing] {
    AnalyticManager::Services s;
    s.social = failing;
    return s;
  });
  engine::LogCapture log;
  engine::App app;
  SceneObject::Create("analytics").AddComponent<AnalyticManager>();
  // No frame has run yet, so the social service is started as soon as the component is added.
  EXPECT_EQ(log.Count("Social SDK failed to initialise"), 1);
  EXPECT_EQ(failing->activations, 0);
}

// A journal that cannot take its lines (a full disk) is said once, not left empty
// without a word.
TEST_F(Analytics, AFullDiskIsSaidOnce) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // This device can be opened normally but refuses every write with the "no space" error. Putting
  // it under the journal's name makes the appends fail without filling a real disk.
  fs::create_symlink("/dev/full", dataDir / "analytics.jsonl");
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) AnalyticsJournal::Append("social", "UnlockedTile");
  int said = 0;
  for (const auto& l : log.GetLines())
    if (l.level == engine::LogLevel::Warning && l.text.find("analytics.jsonl") != std::string::npos) ++said;
  // Three appends fail, but one warning that names the file is expected, so a full disk does not
  // flood the log.
  EXPECT_EQ(said, 1);
  EXPECT_TRUE(log.Contains("No space left on device"));
}
