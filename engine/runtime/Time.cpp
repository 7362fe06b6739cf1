#include "engine/runtime/Time.h"

namespace engine {
namespace {
// Read when no App runs (tools, tests of the runtime alone).
Time::State g_idle{};
}  // namespace

Time::State* Time::current_ = &g_idle;

Time::State* Time::Use(State* clock) {
  State* previous = current_ == &g_idle ? nullptr : current_;
  current_ = clock ? clock : &g_idle;
  return previous;
}
}  // namespace engine
