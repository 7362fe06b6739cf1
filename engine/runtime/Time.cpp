#include "engine/runtime/Time.h"

namespace engine {
Time::State Time::s_{};
void Time::Reset() { s_ = State{}; }
}  // namespace engine
