#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Truck::EnableTruckAgent() { co_await Seconds(0.15f); agent->SetEnabled(true); }
//   handle = StartRoutine(EnableTruckAgent());
//
// Starting runs the routine at once up to its first wait. Waits registered in a
// frame are looked at from the next frame on, so a wait of 0 seconds resumes in
// the next frame. Awaiting another Routine runs it nested; the outer one goes on
// when it ends.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class RoutineOwner;
class RoutineScheduler;

// Identifies one running routine; empty or finished handles are harmless to stop.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  void Reset() {
    slot = 0;
    generation = 0;
  }
  bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    uint32_t task = 0;
    bool failed = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Nested: co_await SomeRoutine();
  struct NestedAwaiter {
    Handle inner;
    bool await_ready() const noexcept { return !inner || inner.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() const& noexcept { return {handle_}; }
  NestedAwaiter operator co_await() const&& noexcept { return {handle_}; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// --- waits -------------------------------------------------------------------

// Seconds of game time (stops while the time scale is 0).
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Seconds of real time (ignores the time scale).
struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// After drawing, in the same frame.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// After the next physics step (and its trigger reports).
struct PhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Each frame from the next one on, until the condition holds.
struct Until {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
// Each frame from the next one on, while the condition holds.
inline Until While(std::function<bool()> c) {
  return Until([c = std::move(c)] { return !c(); });
}

// --- scheduler ---------------------------------------------------------------

// Owns the running routines and resumes them when their waits are over.
// The running App owns one and its frame loop drives it.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The running App's scheduler. One pointer stays static so that a routine's waits,
  // which hold no reference to anything, find where to register.
  static RoutineScheduler& Instance();
  // Makes `scheduler` the current one (null: an idle one); returns the one it replaces.
  static RoutineScheduler* Use(RoutineScheduler* scheduler);

  RoutineHandle Start(Routine routine, RoutineOwner* owner);
  void Stop(RoutineHandle h);
  bool IsRunning(RoutineHandle h) const;
  RoutineOwner* OwnerOf(RoutineHandle h) const;
  size_t RunningCount() const { return running_; }

  // Frame-loop side: one call per phase.
  void ResumeFrameWaits();  // next frame, seconds, real seconds, until
  void ResumePhysicsStepWaits();
  void ResumeEndOfFrameWaits();
  void EndFrame();  // housekeeping at the end of the frame
  // Ends every routine (tests, shutdown).
  void StopAll();
  // Preallocates room so steady frames do not allocate.
  void Reserve(size_t routines);

  // Wait side.
  void WaitSeconds(uint32_t task, Routine::Handle h, double wake, bool real);
  void WaitNextFrame(uint32_t task, Routine::Handle h);
  void WaitEndOfFrame(uint32_t task, Routine::Handle h);
  void WaitPhysicsStep(uint32_t task, Routine::Handle h);
  void WaitUntil(uint32_t task, Routine::Handle h, std::function<bool()> condition);
  void SetCurrent(uint32_t task, std::coroutine_handle<> h);

 private:
  struct Task {
    Routine::Handle root;
    std::coroutine_handle<> current;
    RoutineOwner* owner = nullptr;
    uint32_t generation = 1;
    bool alive = false;
    bool executing = false;
    bool stopRequested = false;
  };
  struct Entry {
    uint32_t task;
    uint32_t generation;
    int64_t frame = 0;  // frame in which the wait began; it is looked at from the next one on
  };
  struct Timer {
    double wake;
    uint64_t order;  // keeps equal wake times in registration order
    Entry entry;
  };
  struct TimerLater {
    bool operator()(const Timer& a, const Timer& b) const {
      return a.wake != b.wake ? a.wake > b.wake : a.order > b.order;
    }
  };
  struct Condition {
    Entry entry;
    std::function<bool()> test;
  };

  bool Valid(const Entry& e) const;
  Entry Current(uint32_t task) const;
  void PromoteStaged();
  void Resume(const Entry& e);
  void Finish(uint32_t task);
  void PushTimer(std::vector<Timer>& heap, double wake, Entry e);
  void DrainTimers(std::vector<Timer>& heap, double now);

  std::vector<Task> tasks_{Task{}};  // slot 0 is never used
  std::vector<uint32_t> free_;
  size_t running_ = 0;
  uint64_t timerOrder_ = 0;

  // Eligible now / registered this frame.
  std::vector<Entry> nextFrame_, nextFrameStaged_;
  std::vector<Timer> scaledTimers_, realTimers_;
  std::vector<Timer> scaledStaged_, realStaged_;
  std::vector<Condition> conditions_, conditionsStaged_, conditionsScratch_;
  std::vector<Entry> endOfFrame_, endOfFrameScratch_;
  std::vector<Entry> physics_, physicsScratch_;
  std::vector<Entry> resumeScratch_;
};

// Base of everything that runs routines (components). Routines end with their owner.
class RoutineOwner {
 public:
  RoutineOwner() = default;
  // Running routines belong to the original, never to a copy.
  RoutineOwner(const RoutineOwner&) {}
  RoutineOwner& operator=(const RoutineOwner&) { return *this; }
  virtual ~RoutineOwner();

  // Runs the routine up to its first wait; returns an empty handle if it cannot run
  // (the owner is not active) or if it finished before its first wait.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one of this owner's routines; others' handles are ignored.
  void StopRoutine(RoutineHandle& handle);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  size_t RunningRoutineCount() const { return routines_.size(); }

 protected:
  // Whether routines may start now; components say no while inactive.
  virtual bool CanStartRoutines() const { return true; }
  virtual void OnRoutineRefused() const {}

 private:
  friend class RoutineScheduler;
  std::vector<RoutineHandle> routines_;
};

}  // namespace engine
