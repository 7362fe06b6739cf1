#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/Time.h"

namespace engine {

ScriptedInput::ScriptedInput(std::vector<ScriptEvent> events) : events_(std::move(events)) {
  std::stable_sort(events_.begin(), events_.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
}

void ScriptedInput::Add(ScriptEvent e) {
  auto it = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e.at,
                             [](double t, const ScriptEvent& x) { return t < x.at; });
  events_.insert(it, std::move(e));
}

bool ScriptedInput::Parse(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
  using nlohmann::json;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  if (!doc.is_array()) {
    error = "a script is a JSON array of events";
    return false;
  }
  out.clear();
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& j = doc[i];
    auto fail = [&](const std::string& what) {
      error = "event " + std::to_string(i) + ": " + what;
      return false;
    };
    if (!j.is_object()) return fail("not an object");
    if (!j.contains("at") || !j["at"].is_number()) return fail("needs a number \"at\"");
    ScriptEvent e;
    e.at = j["at"].get<double>();
    if (e.at < 0) return fail("\"at\" is negative");
    auto vec2 = [&](const json& v, Vec2& into) {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
      into = {v[0].get<float>(), v[1].get<float>()};
      return true;
    };
    if (j.contains("joystick")) {
      e.kind = ScriptEvent::Kind::Joystick;
      if (!vec2(j["joystick"], e.value)) return fail("\"joystick\" needs [x, y]");
      e.value = glm::clamp(e.value, Vec2(-1.0f), Vec2(1.0f));
    } else if (j.contains("key")) {
      if (!j["key"].is_string()) return fail("\"key\" needs a key name");
      auto key = KeyFromName(j["key"].get<std::string>());
      if (!key) return fail("unknown key \"" + j["key"].get<std::string>() + "\"");
      e.key = *key;
      std::string state = j.value("state", std::string("tap"));
      if (state == "tap") e.kind = ScriptEvent::Kind::KeyTap;
      else if (state == "down") e.kind = ScriptEvent::Kind::KeyDown;
      else if (state == "up") e.kind = ScriptEvent::Kind::KeyUp;
      else return fail("\"state\" is tap, down or up");
    } else if (j.contains("pointer")) {
      std::string p = j["pointer"].is_string() ? j["pointer"].get<std::string>() : "";
      if (p == "down") e.kind = ScriptEvent::Kind::PointerDown;
      else if (p == "move") e.kind = ScriptEvent::Kind::PointerMove;
      else if (p == "up") e.kind = ScriptEvent::Kind::PointerUp;
      else return fail("\"pointer\" is down, move or up");
      bool hasPos = j.contains("x") || j.contains("y");
      if (hasPos) {
        if (!j.value("x", json()).is_number() || !j.value("y", json()).is_number())
          return fail("pointer needs numbers \"x\" and \"y\"");
        e.value = {j["x"].get<float>(), j["y"].get<float>()};
      } else if (e.kind != ScriptEvent::Kind::PointerUp) {
        return fail("pointer down and move need \"x\" and \"y\"");
      } else {
        e.value = {-1.0f, -1.0f};
      }
    } else if (j.contains("tap")) {
      if (!j["tap"].is_string() || j["tap"].get<std::string>().empty()) return fail("\"tap\" needs an object path");
      e.kind = ScriptEvent::Kind::Tap;
      e.path = j["tap"].get<std::string>();
    } else if (j.contains("app")) {
      std::string a = j["app"].is_string() ? j["app"].get<std::string>() : "";
      if (a == "pause") e.kind = ScriptEvent::Kind::AppPause;
      else if (a == "resume") e.kind = ScriptEvent::Kind::AppResume;
      else if (a == "quit") e.kind = ScriptEvent::Kind::AppQuit;
      else return fail("\"app\" is pause, resume or quit");
    } else {
      return fail("needs one of joystick, key, pointer, tap, app");
    }
    out.push_back(std::move(e));
  }
  return true;
}

bool ScriptedInput::Load(const std::string& path, ScriptedInput& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<ScriptEvent> events;
  if (!Parse(ss.str(), events, error)) {
    error = path + ": " + error;
    return false;
  }
  out = ScriptedInput(std::move(events));
  return true;
}

void ScriptedInput::Sample(InputFrame& frame) {
  for (Key k : releaseNextFrame_) frame.released.push_back(k);
  releaseNextFrame_.clear();
  double now = Time::unscaledTimeAsDouble();
  while (next_ < events_.size() && events_[next_].at <= now + 1e-9) {
    const ScriptEvent& e = events_[next_++];
    switch (e.kind) {
      case ScriptEvent::Kind::Joystick: axes_ = e.value; break;
      case ScriptEvent::Kind::KeyTap:
        frame.pressed.push_back(e.key);
        releaseNextFrame_.push_back(e.key);  // held for one frame, like a real tap
        break;
      case ScriptEvent::Kind::KeyDown: frame.pressed.push_back(e.key); break;
      case ScriptEvent::Kind::KeyUp: frame.released.push_back(e.key); break;
      case ScriptEvent::Kind::PointerDown:
        frame.pointerPosition = e.value;
        frame.pointerPressed = true;
        break;
      case ScriptEvent::Kind::PointerMove: frame.pointerPosition = e.value; break;
      case ScriptEvent::Kind::PointerUp:
        if (e.value.x >= 0.0f) frame.pointerPosition = e.value;
        frame.pointerReleased = true;
        break;
      case ScriptEvent::Kind::Tap:
        if (onTap) onTap(e.path);
        break;
      case ScriptEvent::Kind::AppPause:
      case ScriptEvent::Kind::AppResume:
      case ScriptEvent::Kind::AppQuit:
        if (onApp) onApp(e.kind);
        break;
    }
  }
  frame.scriptedAxes = axes_;
}

}  // namespace engine
