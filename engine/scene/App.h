#pragma once
// The frame loop. One App runs one World; front ends call Frame() with the real
// time that passed (headless runs pass a fixed delta, so runs repeat exactly).
// The App owns the run's state (clock, input, routines, world, the state report's
// sections, its run data): a new App starts fresh, and the static queries
// (Time::GetDeltaTime(), Input::GetKey()) read the newest App still alive.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"

namespace engine {

class InputSource;

// An engine service stepped by the frame loop (physics, navigation, UI, drawing).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Order among systems inside each hook; lower first.
  virtual int SystemOrder() const { return 0; }
  // One physics step, after the components' OnPhysicsStep (simulate, then report triggers).
  virtual void PhysicsStep(float dt) {}
  // After the components' OnFrame and the frame's routines, before OnLateFrame.
  virtual void AfterFrame() {}
  // After OnLateFrame (cameras, layout).
  virtual void AfterLateFrame() {}
  // Drawing (windowed only).
  virtual void Render() {}
  // The active scene is about to be replaced.
  virtual void BeforeSceneUnload() {}
  // A new active scene has been built and its creation steps have run.
  virtual void AfterSceneLoad() {}
};

class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App& Current();
  static bool HasCurrent();

  // Stays reachable while the world shuts down, for its objects' last steps.
  World& GetWorld() { return *liveWorld_; }
  bool HasWorld() const { return liveWorld_ != nullptr; }
  RoutineScheduler& GetRoutines() { return routines_; }

  // Loads a registered scene at once (front ends at start-up). False when unknown.
  bool LoadScene(std::string_view name);

  // One whole frame.
  void Frame(float realDelta);
  // Runs frames of `delta` until `seconds` of real time have passed.
  void RunFor(float seconds, float delta = 1.0f / 60.0f);
  // Application events.
  void Pause(bool paused);
  void Quit();
  bool IsQuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Input read at the start of every frame; null keeps the last state.
  void SetInputSource(InputSource* source) { input_ = source; }
  // Whether Render() hooks run (windowed front end).
  void SetRendering(bool on) { rendering_ = on; }
  bool IsRendering() const { return rendering_; }

  // The system of type T, created on first use.
  template <class T>
  T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    AddSystem(SystemId<T>(), std::move(sys));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    const std::size_t id = SystemId<T>();
    return id < systems_.size() ? static_cast<T*>(systems_[id].get()) : nullptr;
  }

  // What this run keeps across scene loads (a mode's tallies, launch settings): one T
  // per App, made on first use, gone with the App, so two Apps never share it. It
  // outlives the world, for the objects' last steps.
  template <class T>
  T& RunData() {
    const std::size_t id = RunDataId<T>();
    if (id >= runData_.size()) runData_.resize(id + 1);
    if (!runData_[id]) runData_[id] = std::make_shared<T>();
    return *static_cast<T*>(runData_[id].get());
  }

  // Warnings or errors logged since this App started (or since the program started,
  // once CountLogFromProgramStart has been called).
  long long LogCount(LogLevel level) const;
  // The program's own App: its counts take in the start-up before it (the front end's
  // window, sound device and data files).
  void CountLogFromProgramStart() { logAtStart_ = {0, 0}; }

 private:
  // A small number per system type, the same in every App: systems are looked up
  // every frame, so by index rather than by hashing a type. The counter is the one
  // process-wide value here, and it only ever hands out the next number.
  static std::size_t NextSystemId();
  template <class T>
  static std::size_t SystemId() {
    static const std::size_t id = NextSystemId();
    return id;
  }
  // The same for run data, numbered on their own.
  static std::size_t NextRunDataId();
  template <class T>
  static std::size_t RunDataId() {
    static const std::size_t id = NextRunDataId();
    return id;
  }
  void AddSystem(std::size_t id, std::unique_ptr<EngineSystem> sys);
  void RunPhysicsSteps();

  // Declared before the world, so they outlive it.
  std::vector<std::shared_ptr<void>> runData_;  // by RunDataId; each deletes its own type
  struct LogMark {
    long long warnings = 0, errors = 0;
  } logAtStart_;
  Time::State clock_;
  Input::State inputState_;
  StateReport::State report_;
  RoutineScheduler routines_;
  std::unique_ptr<World> world_;
  World* liveWorld_ = nullptr;
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // by SystemId
  std::vector<EngineSystem*> ordered_;
  InputSource* input_ = nullptr;
  bool rendering_ = false;
  bool quitRequested_ = false;
  bool quitSent_ = false;
  double physicsClock_ = 0.0;
  App* previous_ = nullptr;
  Time::State* previousClock_ = nullptr;
  Input::State* previousInput_ = nullptr;
  RoutineScheduler* previousRoutines_ = nullptr;
  StateReport::State* previousReport_ = nullptr;
};

}  // namespace engine
