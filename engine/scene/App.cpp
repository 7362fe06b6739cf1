/*
 * Runs the game one frame at a time and points the engine's static queries at the state of the
 * newest run. Each frame advances the clock, reads input, catches physics up, steps components,
 * routines and systems, then draws, destroys and changes scene. Systems follow the components'
 * matching step, in one sorted order. Construction saves the previous static pointers and
 * destruction puts them back, so nested runs must end newest first.
 */
#include "engine/scene/App.h"

#include <algorithm>
#include <atomic>

#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {
// The one static left: it lets the static facades and free functions find the run.
App* g_app = nullptr;
}  // namespace

// The world is made last, once the statics point here, so code run while building it already reads
// this run's state.
App::App()
    : logAtStart_{Log::CountSinceStart(LogLevel::Warning), Log::CountSinceStart(LogLevel::Error)},
      previous_(g_app),
      previousClock_(Time::Use(&clock_)),
      previousInput_(Input::Use(&inputState_)),
      previousRoutines_(RoutineScheduler::Use(&routines_)),
      previousReport_(StateReport::Use(&report_)) {
  g_app = this;
  world_ = std::make_unique<World>();
  liveWorld_ = world_.get();
}

App::~App() {
  if (!quitSent_) world_->SendAppQuit();
  // Deleted through the raw pointer so that GetWorld() still answers during the shutdown.
  delete world_.release();
  liveWorld_ = nullptr;
  routines_.StopAll();
  // Systems go after the world: components unregister from them while being destroyed.
  ordered_.clear();
  systems_.clear();
  StateReport::Use(previousReport_);
  RoutineScheduler::Use(previousRoutines_);
  Input::Use(previousInput_);
  Time::Use(previousClock_);
  g_app = previous_;
}

App& App::Current() {
  if (!g_app) {
    Log::Error("No App is running");
    std::abort();
  }
  return *g_app;
}
bool App::HasCurrent() { return g_app != nullptr; }

std::size_t App::NextSystemId() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

std::size_t App::NextRunDataId() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

// Log totals are process-wide, so the mark taken at start is subtracted: 5 errors now against a
// mark of 3 gives 2.
long long App::LogCount(LogLevel level) const {
  const long long start = level == LogLevel::Error ? logAtStart_.errors : logAtStart_.warnings;
  return Log::CountSinceStart(level) - start;
}

void App::AddSystem(std::size_t id, std::unique_ptr<EngineSystem> sys) {
  ordered_.push_back(sys.get());
  // A stable sort keeps systems of equal order in the sequence they were added.
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->SystemOrder() < b->SystemOrder(); });
  // Ids are shared by every App, so this one may have gaps; they stay null, which FindSystem
  // reports as not found.
  if (systems_.size() <= id) systems_.resize(id + 1);
  systems_[id] = std::move(sys);
}

bool App::LoadScene(std::string_view name) {
  const SceneBuilder* builder = SceneLoader::Instance().BuilderOf(name);
  // Checked before any unload hook, so an unknown name leaves the current scene untouched.
  if (!builder) {
    Log::Errorf("Scene '{}' is not registered", name);
    return false;
  }
  for (EngineSystem* s : ordered_) s->BeforeSceneUnload();
  world_->LoadSceneNow(std::string(name), SceneLoader::Instance().IndexOf(name), *builder);
  for (EngineSystem* s : ordered_) s->AfterSceneLoad();
  return true;
}

void App::RunPhysicsSteps() {
  Time::State& t = clock_;
  // With steps of 0.02 and game time at 0.05, two steps run, at 0.02 and 0.04; the other 0.01
  // carries over to later frames. The small tolerance keeps rounding from delaying a step that is
  // due.
  const double dt = t.fixedDeltaTime;
  // Steps catch the physics clock up with game time; none while time stands still.
  while (physicsClock_ + dt <= t.time + 1e-9) {
    physicsClock_ += dt;
    t.fixedTime = physicsClock_;
    t.inPhysicsStep = true;
    world_->RunPendingFirstActive();
    world_->RunPhysicsStep();
    for (EngineSystem* s : ordered_) s->PhysicsStep(t.fixedDeltaTime);
    routines_.ResumePhysicsStepWaits();
    t.inPhysicsStep = false;
  }
}

void App::Frame(float realDelta) {
  Time::State& t = clock_;
  RoutineScheduler& routines = routines_;

  // 1. Clock.
  if (realDelta < 0.0f) realDelta = 0.0f;
  t.unscaledDeltaTime = realDelta;
  t.unscaledTime += realDelta;
  // A long stall is capped before scaling, which also bounds the physics catch-up: at the
  // defaults, 0.5 real seconds add only a third of a second of game time.
  t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  ++t.frameCount;

  // 2. Input.
  Input::BeginFrame(input_);

  // 3. Physics steps.
  RunPhysicsSteps();

  // 4. Frame steps, routines, late steps.
  world_->RunPendingFirstActive();
  world_->RunFrameStep();
  routines.ResumeFrameWaits();
  for (EngineSystem* s : ordered_) s->AfterFrame();
  world_->RunLateFrameStep();
  for (EngineSystem* s : ordered_) s->AfterLateFrame();

  // 5. Drawing, end-of-frame routines, destroys, scene change.
  if (rendering_)
    for (EngineSystem* s : ordered_) s->Render();
  routines.ResumeEndOfFrameWaits();
  world_->RunDestroys();
  if (world_->HasPendingLoad()) {
    for (EngineSystem* s : ordered_) s->BeforeSceneUnload();
    // The after-load hooks run only if the load reports success.
    if (world_->RunPendingLoad())
      for (EngineSystem* s : ordered_) s->AfterSceneLoad();
  }
  routines.EndFrame();
}

// Counts unscaled time, so a time scale of zero does not stall it, but delta must be above zero
// for the loop to advance. A quit request lets the current frame finish.
void App::RunFor(float seconds, float delta) {
  double end = clock_.unscaledTime + seconds;
  while (clock_.unscaledTime + 1e-9 < end && !quitRequested_) Frame(delta);
}

void App::Pause(bool paused) {
  world_->SendAppPause(paused);
  // Saved after the event, so values stored by pause handlers are included.
  if (paused) KeyValueStore::SaveIfChanged();
}

void App::Quit() {
  if (quitSent_) return;
  // Set before sending, so a handler calling Quit again returns at once and the destructor does
  // not repeat the event.
  quitSent_ = true;
  world_->SendAppQuit();
  KeyValueStore::SaveIfChanged();
}

}  // namespace engine
