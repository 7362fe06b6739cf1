/*
 * Plays a time-ordered list of events as an InputSource. Load reads a file and Parse checks its
 * JSON, with one reader per kind of action that fills a ScriptEvent or returns a problem text.
 * Sample then plays the events whose time has come, moving next_ forward through events_. A tap
 * spans two frames: its release waits in releaseNextFrame_ or tapRelease_ until the next Sample.
 * Taps on objects and app events go out through the aimTap and onApp callbacks.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/runtime/JsonInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/LogText.h"
#include "engine/runtime/Time.h"
#include "engine/storage/FileIO.h"

namespace engine {

ScriptedInput::ScriptedInput(std::vector<ScriptEvent> events) : events_(std::move(events)) {
  // Stable, so events with the same "at" play in the order the script lists them, such as a
  // pointer down and then a move.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
}

void ScriptedInput::Add(ScriptEvent e) {
  // Searching from next_ leaves played events alone: with next_ at 3, an event earlier than the
  // unplayed ones lands at index 3 and plays before them. Equal times go after those already
  // there.
  auto it = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e.at,
                             [](double t, const ScriptEvent& x) { return t < x.at; });
  events_.insert(it, std::move(e));
}

namespace {
using nlohmann::json;
// Each reader fills the event from its own fields and returns "" or what is wrong.
using Problem = std::string;

bool ReadVec2(const json& v, Vec2& into) {
  if (!v.is_array() || v.size() != 2) return false;
  Vec2 read{0.0f};
  if (!ReadJsonDecimal(v[0], read.x).empty() || !ReadJsonDecimal(v[1], read.y).empty()) return false;
  // Axes past full tilt are full tilt, as a stick's are.
  into = glm::clamp(read, Vec2(-1.0f), Vec2(1.0f));
  return true;
}

// The string at `field`, or "" when it is missing or not a string.
std::string StringAt(const json& j, const char* field) {
  auto it = j.find(field);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Problem ReadJoystick(const json& j, ScriptEvent& e) {
  e.kind = ScriptEvent::Kind::Joystick;
  if (!ReadVec2(j["joystick"], e.value)) return "\"joystick\" needs [x, y]";
  return {};
}

Problem ReadKey(const json& j, ScriptEvent& e) {
  if (!j["key"].is_string()) return "\"key\" needs a key name";
  const std::string name = j["key"].get<std::string>();
  auto key = KeyFromName(name);
  if (!key) return "unknown key \"" + ShortForLog(name) + "\"";
  e.key = *key;
  // A missing state means tap, while one that is not a string becomes "" and fails below.
  const std::string state = j.contains("state") ? StringAt(j, "state") : "tap";
  if (state == "tap")
    e.kind = ScriptEvent::Kind::KeyTap;
  else if (state == "down")
    e.kind = ScriptEvent::Kind::KeyDown;
  else if (state == "up")
    e.kind = ScriptEvent::Kind::KeyUp;
  else
    return "\"state\" is tap, down or up";
  return {};
}

Problem ReadPointer(const json& j, ScriptEvent& e) {
  const std::string p = StringAt(j, "pointer");
  if (p == "down")
    e.kind = ScriptEvent::Kind::PointerDown;
  else if (p == "move")
    e.kind = ScriptEvent::Kind::PointerMove;
  else if (p == "up")
    e.kind = ScriptEvent::Kind::PointerUp;
  else
    return "\"pointer\" is down, move or up";
  if (j.contains("x") || j.contains("y")) {
    // x and y come as a pair. The contains tests come first because indexing a const json with a
    // missing key is undefined.
    if (!j.contains("x") || !j.contains("y") || !ReadJsonDecimal(j["x"], e.value.x).empty() ||
        !ReadJsonDecimal(j["y"], e.value.y).empty())
      return "pointer needs numbers \"x\" and \"y\" (within the range of a float)";
  } else if (e.kind != ScriptEvent::Kind::PointerUp) {
    return "pointer down and move need \"x\" and \"y\"";
  } else {
    // Sample takes a negative x as no position and leaves the pointer alone.
    e.value = {-1.0f, -1.0f};  // released where it is
  }
  return {};
}

Problem ReadTap(const json& j, ScriptEvent& e) {
  e.path = StringAt(j, "tap");
  if (e.path.empty()) return "\"tap\" needs an object path";
  e.kind = ScriptEvent::Kind::Tap;
  return {};
}

Problem ReadApp(const json& j, ScriptEvent& e) {
  const std::string a = StringAt(j, "app");
  if (a == "pause")
    e.kind = ScriptEvent::Kind::AppPause;
  else if (a == "resume")
    e.kind = ScriptEvent::Kind::AppResume;
  else if (a == "quit")
    e.kind = ScriptEvent::Kind::AppQuit;
  else
    return "\"app\" is pause, resume or quit";
  return {};
}

Problem ReadEvent(const json& j, ScriptEvent& e) {
  if (!j.is_object()) return "not an object";
  if (!j.contains("at") || !ReadJsonDecimal(j["at"], e.at).empty()) return "needs a number \"at\"";
  if (e.at < 0) return "\"at\" is negative";
  // The first field naming a kind decides what the event is.
  static constexpr std::pair<const char*, Problem (*)(const json&, ScriptEvent&)> kReaders[] = {
      {"joystick", ReadJoystick}, {"key", ReadKey}, {"pointer", ReadPointer}, {"tap", ReadTap}, {"app", ReadApp}};
  // Table order decides, so an event with both "key" and "tap" is a key event. The contains test
  // also lets the readers index their field without looking for it first.
  for (const auto& [field, read] : kReaders)
    if (j.contains(field)) return read(j, e);
  return "needs one of joystick, key, pointer, tap, app";
}
}  // namespace

bool ScriptedInput::Parse(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
  json doc;
  if (!ParseJson(text, doc, error)) return false;
  if (!doc.is_array()) {
    error = "a script is a JSON array of events";
    return false;
  }
  // Cleared only once the document is known to be an array. If event 2 is then bad, `out` keeps
  // events 0 and 1 although Parse returns false.
  out.clear();
  for (size_t i = 0; i < doc.size(); ++i) {
    ScriptEvent e;
    if (Problem p = ReadEvent(doc[i], e); !p.empty()) {
      error = "event " + std::to_string(i) + ": " + p;
      return false;
    }
    out.push_back(std::move(e));
  }
  return true;
}

bool ScriptedInput::Load(const std::string& path, ScriptedInput& out, std::string& error) {
  ReadResult read = ReadFile(path);
  if (!read) {
    error = "cannot read script " + path + " (" + read.error + ")";
    return false;
  }
  std::vector<ScriptEvent> events;
  if (!Parse(read.bytes, events, error)) {
    error = path + ": " + error;
    return false;
  }
  // Replaces the whole object, callbacks and position included, so aimTap and onApp have to be set
  // after Load. On the failures above `out` stays untouched.
  out = ScriptedInput(std::move(events));
  return true;
}

void ScriptedInput::Sample(InputFrame& frame) {
  // Hand over last frame's taps and empty the list before the loop below adds this frame's.
  for (Key k : releaseNextFrame_) frame.released.push_back(k);
  releaseNextFrame_.clear();
  if (tapRelease_) {
    frame.pointerPosition = *tapRelease_;
    frame.pointerReleased = true;
    tapRelease_.reset();
  }
  double now = Time::GetUnscaledTimeAsDouble();
  // A long frame plays every event that fell due in it, and the last pointer position wins. The
  // 1e-9 slack keeps an event at 0.3 from waiting a frame when the clock sums to just under it.
  while (next_ < events_.size() && events_[next_].at <= now + 1e-9) {
    const ScriptEvent& e = events_[next_++];
    switch (e.kind) {
      case ScriptEvent::Kind::Joystick:
        axes_ = e.value;
        break;
      case ScriptEvent::Kind::KeyTap:
        frame.pressed.push_back(e.key);
        releaseNextFrame_.push_back(e.key);  // held for one frame, like a real tap
        break;
      case ScriptEvent::Kind::KeyDown:
        frame.pressed.push_back(e.key);
        break;
      case ScriptEvent::Kind::KeyUp:
        frame.released.push_back(e.key);
        break;
      case ScriptEvent::Kind::PointerDown:
        frame.pointerPosition = e.value;
        frame.pointerPressed = true;
        break;
      case ScriptEvent::Kind::PointerMove:
        frame.pointerPosition = e.value;
        break;
      case ScriptEvent::Kind::PointerUp:
        if (e.value.x >= 0.0f) frame.pointerPosition = e.value;
        frame.pointerReleased = true;
        break;
      case ScriptEvent::Kind::Tap:
        // A finger's tap: down at the button's point now, up there next frame.
        if (std::optional<Vec2> at = aimTap ? aimTap(e.path) : std::nullopt) {
          // When aimTap finds no point the tap is dropped, with neither press nor release. The
          // warning below is for a missing callback.
          frame.pointerPosition = *at;
          frame.pointerPressed = true;
          tapRelease_ = *at;
        } else if (!aimTap) {
          Log::Warningf("Script: the tap on '{}' has no UI to aim at", e.path);
        }
        break;
      case ScriptEvent::Kind::AppPause:
      case ScriptEvent::Kind::AppResume:
      case ScriptEvent::Kind::AppQuit:
        if (onApp) onApp(e.kind);
        break;
    }
  }
  // Set every frame, since InputFrame::Clear leaves scriptedAxes alone; empty until the first
  // joystick event.
  frame.scriptedAxes = axes_;
}

}  // namespace engine
