// What an App keeps for its run: data of its own that outlives the world, the hook
// after a scene load, the state report's sections, and the log's counts since it started.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/StateReport.h"
#include "engine/scene/App.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

struct Tally {
  int count = 0;
  // What the last tally counted when its App let it go.
  static int& Left() {
    static int left = -1;
    return left;
  }
  ~Tally() { Left() = count; }
};

// Counts in the run's tally when it goes, as a scene object's last step would.
class CountsOnDestroy : public ComponentOf<CountsOnDestroy> {
 protected:
  void OnDestroy() override { ++App::Current().RunData<Tally>().count; }
};

TEST(AppRun, EachAppHasItsOwnRunDataKeptAcrossLoadsAndPastItsWorld) {
  SceneLoader::Instance().Clear();
  SceneLoader::Instance().Register("Counting",
                                   [](Scene&) { SceneObject::Create("c").AddComponent<CountsOnDestroy>(); });
  {
    App app;
    ASSERT_TRUE(app.LoadScene("Counting"));
    app.RunData<Tally>().count = 10;
    ASSERT_TRUE(app.LoadScene("Counting"));  // the first scene's object counts as it goes
    EXPECT_EQ(app.RunData<Tally>().count, 11) << "kept across the load";
    {
      App second;  // a second run in the same process, while the first is alive
      EXPECT_EQ(second.RunData<Tally>().count, 0) << "not shared";
      second.RunData<Tally>().count = 5;
    }
    EXPECT_EQ(Tally::Left(), 5);
    EXPECT_EQ(app.RunData<Tally>().count, 11);
  }
  EXPECT_EQ(Tally::Left(), 12) << "the last object counted on the way out, into the data still there";
  App fresh;
  EXPECT_EQ(fresh.RunData<Tally>().count, 0) << "a new App starts afresh";
}

// Hears of each scene load once the new scene's creation steps have run.
struct LoadWatcher : EngineSystem {
  std::vector<std::string> loads;
  void AfterSceneLoad() override {
    const bool created = FindByName("made") != nullptr;
    loads.push_back(World::Current().GetActiveScene().GetName() + (created ? "+" : "-"));
  }
};

TEST(AppRun, SystemsHearOfEachSceneLoadAfterItIsBuilt) {
  SceneLoader::Instance().Clear();
  SceneLoader::Instance().Register("A", [](Scene&) { SceneObject::Create("made"); });
  SceneLoader::Instance().Register("B", [](Scene&) { SceneObject::Create("made"); });
  App app;
  LoadWatcher& watcher = app.System<LoadWatcher>();
  ASSERT_TRUE(app.LoadScene("A"));
  SceneLoader::LoadScene("B");
  EXPECT_EQ(watcher.loads.size(), 1u) << "a requested load waits for the end of the frame";
  app.Frame(1.0f / 60);
  LogCapture quiet;
  EXPECT_FALSE(app.LoadScene("Nowhere"));
  SceneLoader::LoadScene("Nowhere");
  app.Frame(1.0f / 60);
  EXPECT_EQ(watcher.loads, (std::vector<std::string>{"A+", "B+"})) << "an unknown scene loads nothing";
}

TEST(AppRun, EachAppReportsTheSectionsOfItsOwnRunOnly) {
  App first;
  StateReport::Set("first", [] { return nlohmann::ordered_json(1); });
  {
    App second;
    EXPECT_FALSE(StateReport::Collect().contains("first"));
    StateReport::Set("second", [] { return nlohmann::ordered_json(2); });
  }
  const nlohmann::ordered_json report = StateReport::Collect();
  EXPECT_EQ(report["first"], 1);
  EXPECT_FALSE(report.contains("second")) << "gone with its App";
}

TEST(AppRun, TheLogCountsStartWithTheAppUnlessItIsTheProgramsOwn) {
  LogCapture quiet;
  Log::Warning("before any App");
  App app;
  EXPECT_EQ(app.LogCount(LogLevel::Warning), 0);
  Log::Warning("one");
  Log::Error("two");
  EXPECT_EQ(app.LogCount(LogLevel::Warning), 1);
  EXPECT_EQ(app.LogCount(LogLevel::Error), 1);
  app.CountLogFromProgramStart();
  EXPECT_EQ(app.LogCount(LogLevel::Warning), Log::CountSinceStart(LogLevel::Warning));
  EXPECT_GE(app.LogCount(LogLevel::Warning), 2);
}

}  // namespace
