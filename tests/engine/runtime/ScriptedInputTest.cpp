/*
 * Plays a parsed script through ScriptedInput and checks what Input reports frame by frame, then
 * checks that unusable scripts are refused with one short line of error. Parse turns JSON text
 * into events, a ScriptedInput is built from them, and the App draws on it as its input source.
 * Event times are measured against the sum of the frame lengths, so the steps passed to Frame
 * decide which events fall due. The two callbacks are set before the first frame.
 */
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/App.h"

using namespace engine;

TEST(ScriptedInput, PlaysKeysPointerAxesAndActions) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ScriptedInput::Parse(R"([
    {"at": 0.0, "key": "S"},
    {"at": 0.05, "pointer": "down", "x": 10, "y": 20},
    {"at": 0.05, "joystick": [0.5, -2]},
    {"at": 0.1, "pointer": "up"},
    {"at": 0.1, "app": "pause"},
    {"at": 0.15, "tap": "Canvas/Button"},
    {"at": 0.2, "tap": "Canvas/Away"}
  ])",
                                   events, error))
      << error;
  ScriptedInput input(events);
  // Both callbacks write to this one list, so the final check covers their order as well as their
  // calls.
  std::vector<std::string> actions;
  // The UI's aim: a point for the button, nothing for what no finger can tap.
  input.aimTap = [&](const std::string& p) -> std::optional<Vec2> {
    actions.push_back("aim " + p);
    if (p == "Canvas/Button") return Vec2(30, 40);
    return std::nullopt;
  };
  input.onApp = [&](ScriptEvent::Kind k) { actions.push_back(k == ScriptEvent::Kind::AppPause ? "pause" : "other"); };
  App app;
  app.SetInputSource(&input);
  // A frame of no length still plays what is due at 0.0. The key event names no state and so
  // counts as a tap: down in this frame, up in the next.
  app.Frame(0.0f);
  EXPECT_TRUE(Input::GetKeyDown(Key::S));
  EXPECT_TRUE(Input::GetKey(Key::S));
  app.Frame(0.02f);
  EXPECT_FALSE(Input::GetKey(Key::S));
  EXPECT_TRUE(Input::GetKeyUp(Key::S));
  // The clock goes from 0.02 to 0.06, past both events at 0.05, so the pointer and the joystick
  // arrive in the same frame.
  app.Frame(0.04f);  // 0.06
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::GetPointerPosition(), Vec2(10, 20));
  ASSERT_TRUE(Input::GetScriptedAxes().has_value());
  EXPECT_EQ(*Input::GetScriptedAxes(), Vec2(0.5f, -1.0f)) << "axes clamp to -1..1";
  // At 0.08 nothing is due: the pointer is still held, but the press is no longer new.
  app.Frame(0.02f);
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerDown());
  app.Frame(0.03f);  // 0.11
  EXPECT_TRUE(Input::GetPointerUp());
  // A tap is a finger's: down at the aimed point, up there the next frame.
  app.Frame(0.05f);  // 0.16
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::GetPointerPosition(), Vec2(30, 40));
  // No event is due at 0.17; the release comes from the tap itself and keeps the aimed position.
  app.Frame(0.01f);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::GetPointerPosition(), Vec2(30, 40));
  // A tap no finger could make presses nothing.
  app.Frame(0.05f);  // 0.22
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_FALSE(Input::GetPointer());
  // Each tap is aimed once, when its time comes, which is why the pause at 0.1 stands ahead of
  // both. The tap that found no point still counts as played, so the script finishes.
  EXPECT_EQ(actions, (std::vector<std::string>{"pause", "aim Canvas/Button", "aim Canvas/Away"}));
  EXPECT_TRUE(input.IsFinished());
}

TEST(ScriptedInput, BadScriptsGiveOneClearLine) {
  struct Case {
    const char* json;
    const char* expect;
  };
  // In the row with the broken key name, JSON decodes \n to real line breaks, and the message must
  // write them as escapes again to stay on one line.
  for (Case c : {Case{"{", "not valid JSON"},
                 {"{}", "JSON array"},
                 {R"([{"key": "S"}])", "\"at\""},
                 {R"([{"at": 1, "key": "NoSuchKey"}])", "unknown key"},
                 {R"([{"at": 1, "key": "No\nSuch\nKey"}])", R"(unknown key "No\nSuch\nKey")"},
                 {R"([{"at": 1, "pointer": "down"}])", "\"x\""},
                 {R"([{"at": 1}])", "needs one of"},
                 {R"([{"at": 1, "app": "explode"}])", "pause, resume or quit"},
                 // Fields of the wrong type are reported, never thrown.
                 {R"([{"at": 1, "key": "S", "state": 3}])", "tap, down or up"},
                 {R"([{"at": 1, "tap": 7}])", "object path"},
                 {R"([{"at": 1, "pointer": "down", "x": "1", "y": 2}])", "numbers"},
                 // Numbers beyond their types are refused, not thrown or converted.
                 {R"([{"at": 1e400, "app": "quit"}])", "number overflow"},
                 {R"([{"at": 1, "pointer": "down", "x": 1e39, "y": 2}])", "numbers"},
                 {R"([{"at": 1, "joystick": [-1e39, 0]}])", "[x, y]"}}) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(c.json, events, error)) << c.json;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  // Nothing in a script can make the line long or the reading deep.
  for (const std::string& text : {R"([{"at": 1, "key": ")" + std::string(5 << 20, 'K') + "\"}]",
                                  "[" + std::string(200000, '[') + std::string(200000, ']') + "]"}) {
    // The first text holds a key name of over five million letters, the second 200001 nested
    // lists; both must fail with a short message.
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(text, events, error));
    EXPECT_LT(error.size(), 400u) << error.substr(0, 100);
  }
  ScriptedInput s;
  std::string error;
  EXPECT_FALSE(ScriptedInput::Load("/nonexistent/script.json", s, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}
