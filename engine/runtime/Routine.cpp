/*
 * Runs coroutines in numbered task slots. Awaiting a wait object stores the suspended handle as
 * its task's current one and files an entry in the list for that kind of wait. The frame loop
 * drains those lists phase by phase through Resume, which continues the stored handle and calls
 * Finish once the root routine is done or a stop was requested. Entries and handles carry the
 * slot's generation, so leftovers of an ended routine no longer match and are skipped. Owners keep
 * the handles of their routines until Finish takes them out.
 */
#include "engine/runtime/Routine.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {
// Timer comparisons allow for the drift of summed frame deltas.
constexpr double kTimeSlack = 1e-9;
}  // namespace

bool RoutineHandle::IsRunning() const { return RoutineScheduler::Instance().IsRunning(*this); }

// Decides where control goes when a routine's body ends. A nested routine transfers straight to
// the one awaiting it; a root has no continuation, so control falls back to Resume, which finds it
// done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // After an exception the outer routine must not go on, so a failed routine returns to Resume
  // even when it has a continuation.
  if (p.continuation && !p.failed) {
    RoutineScheduler::Instance().SetCurrent(p.task, p.continuation);
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  failed = true;
  // Rethrowing the exception in flight is how its type is found for the log.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Errorf("Routine stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
  // The task is still executing here, so Stop only sets its flag, and Resume destroys the frames
  // once control is back there.
  RoutineScheduler& s = RoutineScheduler::Instance();
  // The whole chain (outer routines included) ends with it.
  s.Stop(RoutineHandle{task, 0});
}

// The inner routine takes on the outer one's task number, so its waits are filed under the same
// slot and stopping that task ends both. Returning its handle starts it at once, as it was created
// suspended.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept {
  uint32_t task = outer.promise().task;
  inner.promise().continuation = outer;
  inner.promise().task = task;
  RoutineScheduler::Instance().SetCurrent(task, inner);
  return inner;
}

// The wake time is absolute: at game time 2.0, a wait of 0.5 is filed for 2.5.
void Seconds::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Instance().WaitSeconds(h.promise().task, h, Time::GetState().time + seconds, false);
}
void RealSeconds::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Instance().WaitSeconds(h.promise().task, h, Time::GetState().unscaledTime + seconds, true);
}
void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Instance().WaitNextFrame(h.promise().task, h);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Instance().WaitEndOfFrame(h.promise().task, h);
}
void PhysicsStep::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Instance().WaitPhysicsStep(h.promise().task, h);
}
// Not const, unlike the other waits, because the condition is moved out of the awaiter into the
// scheduler.
void Until::await_suspend(Routine::Handle h) {
  RoutineScheduler::Instance().WaitUntil(h.promise().task, h, std::move(condition));
}

// --- scheduler ---------------------------------------------------------------

namespace {
// Runs routines when no App does (tests of the runtime alone).
RoutineScheduler& Idle() {
  static RoutineScheduler s;
  return s;
}
RoutineScheduler* g_scheduler = nullptr;
}  // namespace

RoutineScheduler& RoutineScheduler::Instance() { return g_scheduler ? *g_scheduler : Idle(); }

// Keep the returned pointer and pass it back later to restore the earlier scheduler.
RoutineScheduler* RoutineScheduler::Use(RoutineScheduler* scheduler) {
  RoutineScheduler* previous = g_scheduler;
  g_scheduler = scheduler;
  return previous;
}

void RoutineScheduler::Reserve(size_t n) {
  // One more than n, because slot 0 is a placeholder.
  tasks_.reserve(n + 1);
  free_.reserve(n);
  // Scratch lists swap buffers with the live ones, so both sides need the room.
  for (auto* v : {&nextFrame_, &nextFrameStaged_, &endOfFrame_, &endOfFrameScratch_, &physics_, &physicsScratch_,
                  &resumeScratch_})
    v->reserve(n);
  for (auto* v : {&scaledTimers_, &realTimers_, &scaledStaged_, &realStaged_}) v->reserve(n);
  conditions_.reserve(n);
  conditionsStaged_.reserve(n);
  conditionsScratch_.reserve(n);
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineOwner* owner) {
  if (!routine.IsValid()) return {};
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(tasks_.size());
    tasks_.push_back(Task{});
  }
  Task& t = tasks_[slot];
  // From here on the scheduler owns the coroutine frame, and Finish destroys it.
  t.root = routine.Release();
  t.current = t.root;
  t.owner = owner;
  t.alive = true;
  t.executing = false;
  t.stopRequested = false;
  t.root.promise().task = slot;
  ++running_;
  // Copied out before Resume: the routine may start others and grow tasks_, which would leave t
  // dangling.
  RoutineHandle handle{slot, t.generation};
  // Listed before the first run, since a routine that ends during that run is taken out again by
  // Finish.
  if (owner) owner->routines_.push_back(handle);
  Resume(Entry{slot, handle.generation});
  return handle;
}

// A routine asked to stop counts as ended even while its frame still exists. If slot 3 ends at
// generation 1, the slot moves to 2 and the handle {3, 1} no longer matches.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  return h.slot != 0 && h.slot < tasks_.size() && tasks_[h.slot].alive && tasks_[h.slot].generation == h.generation &&
         !tasks_[h.slot].stopRequested;
}

RoutineOwner* RoutineScheduler::OwnerOf(RoutineHandle h) const { return IsRunning(h) ? tasks_[h.slot].owner : nullptr; }

void RoutineScheduler::Stop(RoutineHandle h) {
  if (h.slot == 0 || h.slot >= tasks_.size()) return;
  Task& t = tasks_[h.slot];
  // generation 0 means "this task, whatever its generation" (used from inside a routine)
  if (!t.alive || (h.generation != 0 && t.generation != h.generation)) return;
  // A coroutine may only be destroyed while suspended, so a routine that stops itself is just
  // marked here.
  if (t.executing) {
    t.stopRequested = true;  // ended once it suspends
  } else {
    Finish(h.slot);
  }
}

void RoutineScheduler::StopAll() {
  for (uint32_t i = 1; i < tasks_.size(); ++i)
    if (tasks_[i].alive) Stop(RoutineHandle{i, tasks_[i].generation});
}

bool RoutineScheduler::Valid(const Entry& e) const {
  const Task& t = tasks_[e.task];
  return t.alive && t.generation == e.generation && !t.stopRequested;
}

void RoutineScheduler::Resume(const Entry& e) {
  if (!Valid(e)) return;
  tasks_[e.task].executing = true;
  // In a nested chain this is the innermost routine, so execution continues at the wait itself and
  // not in the root.
  std::coroutine_handle<> h = tasks_[e.task].current;
  h.resume();
  // tasks_ may have grown while the routine ran; index again.
  Task& t = tasks_[e.task];
  t.executing = false;
  if (t.stopRequested || t.root.done()) Finish(e.task);
}

// All bookkeeping comes before the frame is destroyed, because destructors of the routine's locals
// may call back into the scheduler and must find the slot already released.
void RoutineScheduler::Finish(uint32_t slot) {
  Task& t = tasks_[slot];
  // Taken before the generation moves on, so that it still equals the handle stored with the
  // owner.
  RoutineHandle handle{slot, t.generation};
  RoutineOwner* owner = t.owner;
  Routine::Handle root = t.root;
  t.alive = false;
  t.stopRequested = false;
  ++t.generation;
  t.root = {};
  t.current = {};
  t.owner = nullptr;
  free_.push_back(slot);
  --running_;
  if (owner) {
    auto& list = owner->routines_;
    auto it = std::find(list.begin(), list.end(), handle);
    if (it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
  }
  // Destroying the root frame destroys any nested routine it awaits.
  if (root) root.destroy();
}

void RoutineScheduler::SetCurrent(uint32_t task, std::coroutine_handle<> h) {
  if (task != 0 && task < tasks_.size()) tasks_[task].current = h;
}

// Only appends; heap order is established when PromoteStaged moves the timer over. The order
// number breaks ties between equal wake times.
void RoutineScheduler::PushTimer(std::vector<Timer>& heap, double wake, Entry e) {
  heap.push_back(Timer{wake, timerOrder_++, e});
}

void RoutineScheduler::WaitSeconds(uint32_t task, Routine::Handle h, double wake, bool real) {
  SetCurrent(task, h);
  PushTimer(real ? realStaged_ : scaledStaged_, wake, Current(task));
}
void RoutineScheduler::WaitNextFrame(uint32_t task, Routine::Handle h) {
  SetCurrent(task, h);
  nextFrameStaged_.push_back(Current(task));
}
// Has no staging list: a wait begun before this frame's end phase resumes in that phase, and one
// begun during it resumes a frame later.
void RoutineScheduler::WaitEndOfFrame(uint32_t task, Routine::Handle h) {
  SetCurrent(task, h);
  endOfFrame_.push_back(Current(task));
}
void RoutineScheduler::WaitPhysicsStep(uint32_t task, Routine::Handle h) {
  SetCurrent(task, h);
  physics_.push_back(Current(task));
}
void RoutineScheduler::WaitUntil(uint32_t task, Routine::Handle h, std::function<bool()> condition) {
  SetCurrent(task, h);
  conditionsStaged_.push_back(Condition{Current(task), std::move(condition)});
}

RoutineScheduler::Entry RoutineScheduler::Current(uint32_t task) const {
  return {task, tasks_[task].generation, Time::GetFrameCount()};
}

// Waits begun before this frame join the lists looked at now.
void RoutineScheduler::PromoteStaged() {
  // A wait filed in frame 10 stays staged for the rest of frame 10 and moves over in frame 11.
  const int64_t frame = Time::GetFrameCount();
  // Written out per list: the element types differ.
  {
    // Compacts in place: older entries move out, and the others slide down in their order.
    size_t keep = 0;
    for (size_t i = 0; i < nextFrameStaged_.size(); ++i) {
      if (nextFrameStaged_[i].frame < frame)
        nextFrame_.push_back(nextFrameStaged_[i]);
      else
        nextFrameStaged_[keep++] = nextFrameStaged_[i];
    }
    nextFrameStaged_.resize(keep);
  }
  for (auto [staged, heap] : {std::pair{&scaledStaged_, &scaledTimers_}, std::pair{&realStaged_, &realTimers_}}) {
    size_t keep = 0;
    for (size_t i = 0; i < staged->size(); ++i) {
      Timer& t = (*staged)[i];
      if (t.entry.frame < frame) {
        heap->push_back(t);
        std::push_heap(heap->begin(), heap->end(), TimerLater{});
      } else {
        (*staged)[keep++] = t;
      }
    }
    staged->resize(keep);
  }
  {
    size_t keep = 0;
    for (size_t i = 0; i < conditionsStaged_.size(); ++i) {
      if (conditionsStaged_[i].entry.frame < frame)
        conditions_.push_back(std::move(conditionsStaged_[i]));
      else
        conditionsStaged_[keep++] = std::move(conditionsStaged_[i]);
    }
    conditionsStaged_.resize(keep);
  }
}

void RoutineScheduler::DrainTimers(std::vector<Timer>& heap, double now) {
  // The heap's front is the earliest timer. Ten steps of 0.1 sum to slightly less than 1.0, and
  // the slack still lets a timer set for 1.0 wake then.
  while (!heap.empty() && heap.front().wake <= now + kTimeSlack) {
    std::pop_heap(heap.begin(), heap.end(), TimerLater{});
    // Taken off the heap before it runs. A new wait goes to a staged list, so a routine repeating
    // a wait of 0 seconds cannot keep this loop going.
    Entry e = heap.back().entry;
    heap.pop_back();
    Resume(e);
  }
}

void RoutineScheduler::ResumeFrameWaits() {
  PromoteStaged();
  resumeScratch_.swap(nextFrame_);
  for (const Entry& e : resumeScratch_) Resume(e);
  resumeScratch_.clear();

  DrainTimers(scaledTimers_, Time::GetState().time);
  DrainTimers(realTimers_, Time::GetState().unscaledTime);

  // Swapped so that unmet conditions can be put back into conditions_ during the walk, in their
  // old order and without the stopped ones.
  conditionsScratch_.swap(conditions_);
  for (Condition& c : conditionsScratch_) {
    if (!Valid(c.entry)) continue;
    if (c.test()) {
      Resume(c.entry);
    } else {
      conditions_.push_back(std::move(c));
    }
  }
  conditionsScratch_.clear();
}

void RoutineScheduler::ResumePhysicsStepWaits() {
  // Swapped first, because a routine that waits for another step pushes to physics_ while this
  // loop runs.
  physicsScratch_.swap(physics_);
  for (const Entry& e : physicsScratch_) Resume(e);
  physicsScratch_.clear();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
  endOfFrameScratch_.swap(endOfFrame_);
  for (const Entry& e : endOfFrameScratch_) Resume(e);
  endOfFrameScratch_.clear();
}

void RoutineScheduler::EndFrame() {
  // Drop stale timer entries now and then so stopped routines do not pile up.
  auto prune = [this](std::vector<Timer>& heap) {
    // A routine has one wait at a time, so past twice the running count over half the heap is
    // stale. With 40 running, 100 timers are pruned; with 60 running they are kept.
    if (heap.size() > 64 && heap.size() > 2 * running_) {
      std::erase_if(heap, [this](const Timer& t) { return !Valid(t.entry); });
      // Erasing breaks the heap order that DrainTimers relies on.
      std::make_heap(heap.begin(), heap.end(), TimerLater{});
    }
  };
  prune(scaledTimers_);
  prune(realTimers_);
}

// --- owner -------------------------------------------------------------------

RoutineOwner::~RoutineOwner() { StopAllRoutines(); }

RoutineHandle RoutineOwner::StartRoutine(Routine routine) {
  // A refused routine has run none of its body; its frame is destroyed along with the parameter.
  if (!CanStartRoutines()) {
    OnRoutineRefused();
    return {};
  }
  return RoutineScheduler::Instance().Start(std::move(routine), this);
}

void RoutineOwner::StopRoutine(const RoutineHandle& handle) {
  RoutineScheduler& s = RoutineScheduler::Instance();
  // OwnerOf gives null for an ended handle, so stale handles are filtered out here too.
  if (s.OwnerOf(handle) == this) s.Stop(handle);
}

void RoutineOwner::StopRoutine(RoutineHandle& handle) {
  // Without the cast this overload would call itself.
  StopRoutine(static_cast<const RoutineHandle&>(handle));
  handle.Reset();
}

void RoutineOwner::StopAllRoutines() {
  if (routines_.empty()) return;
  // Finish removes handles from routines_ as routines end, so the loop needs a copy.
  std::vector<RoutineHandle> copy = routines_;
  RoutineScheduler& s = RoutineScheduler::Instance();
  for (const RoutineHandle& h : copy) s.Stop(h);
}

}  // namespace engine
