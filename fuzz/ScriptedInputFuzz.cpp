// The scripted-input reader (--script FILE), fed any file. What must hold for every
// input:
// - nothing crashes, throws or trips a sanitizer, and a file that is not read gets
//   a one-line reason;
// - what it reads is playable: times are finite and not negative, joystick axes
//   are within -1..1, key events name a key, pointer positions are finite, taps
//   name a path;
// - written back in the script form, what it read reads to the same events, and
//   playing it delivers every event once, in time order.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Time.h"

namespace {

using engine::ScriptEvent;
using fuzz::Check;
using K = ScriptEvent::Kind;

std::string Describe(const ScriptEvent& e) {
  return "event at " + std::to_string(e.at) + " of kind " + std::to_string(static_cast<int>(e.kind));
}

void CheckPlayable(const ScriptEvent& e) {
  Check(std::isfinite(e.at) && e.at >= 0.0, Describe(e) + ": its time is not a finite time from the start");
  switch (e.kind) {
    case K::Joystick:
      Check(std::fabs(e.value.x) <= 1.0f && std::fabs(e.value.y) <= 1.0f, Describe(e) + ": axes outside -1..1");
      break;
    case K::KeyTap:
    case K::KeyDown:
    case K::KeyUp:
      Check(e.key != engine::Key::None, Describe(e) + ": a key event without a key");
      break;
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp:
      Check(std::isfinite(e.value.x) && std::isfinite(e.value.y), Describe(e) + ": the position is not finite");
      break;
    case K::Tap:
      Check(!e.path.empty(), Describe(e) + ": a tap without a path");
      break;
    case K::AppPause:
    case K::AppResume:
    case K::AppQuit:
      break;
  }
}

// The script form of an event, as the reader's header describes it.
nlohmann::json Written(const ScriptEvent& e) {
  nlohmann::json j = {{"at", e.at}};
  auto key = [&](const char* state) {
    j["key"] = std::string(engine::KeyName(e.key));
    j["state"] = state;
  };
  auto pointer = [&](const char* what) {
    j["pointer"] = what;
    if (e.kind != K::PointerUp || e.value.x >= 0.0f) {
      j["x"] = e.value.x;
      j["y"] = e.value.y;
    }
  };
  switch (e.kind) {
    case K::Joystick:
      j["joystick"] = {e.value.x, e.value.y};
      break;
    case K::KeyTap:
      key("tap");
      break;
    case K::KeyDown:
      key("down");
      break;
    case K::KeyUp:
      key("up");
      break;
    case K::PointerDown:
      pointer("down");
      break;
    case K::PointerMove:
      pointer("move");
      break;
    case K::PointerUp:
      pointer("up");
      break;
    case K::Tap:
      j["tap"] = e.path;
      break;
    case K::AppPause:
      j["app"] = "pause";
      break;
    case K::AppResume:
      j["app"] = "resume";
      break;
    case K::AppQuit:
      j["app"] = "quit";
      break;
  }
  return j;
}

bool Same(const ScriptEvent& a, const ScriptEvent& b) {
  bool valueMatters = a.kind == K::Joystick || a.kind == K::PointerDown || a.kind == K::PointerMove ||
                      (a.kind == K::PointerUp && a.value.x >= 0.0f);
  return a.at == b.at && a.kind == b.kind && a.key == b.key && a.path == b.path &&
         (!valueMatters || (a.value.x == b.value.x && a.value.y == b.value.y));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptEvent> events;
  std::string error;
  if (!engine::ScriptedInput::Parse(input, events, error)) {
    Check(!error.empty() && error.find('\n') == std::string::npos, "a script not read gets no one-line reason");
    return 0;
  }
  nlohmann::json written = nlohmann::json::array();
  for (const ScriptEvent& e : events) {
    CheckPlayable(e);
    written.push_back(Written(e));
  }

  std::vector<ScriptEvent> again;
  const std::string text = written.dump();
  Check(engine::ScriptedInput::Parse(text, again, error), "a script written back is not read: " + error + "\n" + text);
  Check(again.size() == events.size(), "a script written back has another number of events:\n" + text);
  for (size_t i = 0; i < events.size(); ++i)
    Check(Same(events[i], again[i]), "written back, " + Describe(events[i]) + " reads differently:\n" + text);

  // Played on a clock stepped to each event's time, every event comes out once and
  // in time order, and the script then says it is finished.
  engine::Time::State clock;
  engine::Time::State* previous = engine::Time::Use(&clock);
  engine::ScriptedInput player(events);
  size_t calls = 0, presses = 0, releases = 0;
  double lastCall = 0.0;
  auto call = [&] {
    Check(clock.unscaledTime >= lastCall, "a scripted action came out before an earlier one");
    lastCall = clock.unscaledTime;
    ++calls;
  };
  // A tap is aimed by the UI in a game; here there is none to aim at, so none presses.
  player.aimTap = [&](const std::string&) -> std::optional<engine::Vec2> {
    call();
    return std::nullopt;
  };
  player.onApp = [&](ScriptEvent::Kind) { call(); };
  std::vector<double> times;
  for (const ScriptEvent& e : events) times.push_back(e.at);
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  times.push_back(times.empty() ? 0.0 : times.back());  // one more frame: a key tap's release
  for (double t : times) {
    clock.unscaledTime = t;
    engine::InputFrame frame;
    player.Sample(frame);
    presses += frame.pressed.size();
    releases += frame.released.size();
  }
  engine::Time::Use(previous);
  size_t wantCalls = 0, wantPresses = 0, wantReleases = 0;
  for (const ScriptEvent& e : events) {
    wantCalls += e.kind == K::Tap || e.kind == K::AppPause || e.kind == K::AppResume || e.kind == K::AppQuit;
    wantPresses += e.kind == K::KeyTap || e.kind == K::KeyDown;
    wantReleases += e.kind == K::KeyTap || e.kind == K::KeyUp;
  }
  Check(player.IsFinished(), "played to its last time, the script is not finished");
  Check(calls == wantCalls,
        "taps and app actions played: " + std::to_string(calls) + " of " + std::to_string(wantCalls));
  Check(presses == wantPresses && releases == wantReleases, "key presses or releases lost or repeated in play");
  return 0;
}
