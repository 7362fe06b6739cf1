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
    {"at": 0.1, "tap": "Canvas/Button"},
    {"at": 0.1, "app": "pause"}
  ])",
                                   events, error))
      << error;
  ScriptedInput input(events);
  std::vector<std::string> actions;
  input.onTap = [&](const std::string& p) { actions.push_back("tap " + p); };
  input.onApp = [&](ScriptEvent::Kind k) { actions.push_back(k == ScriptEvent::Kind::AppPause ? "pause" : "other"); };
  App app;
  app.SetInputSource(&input);
  app.Frame(0.0f);
  EXPECT_TRUE(Input::GetKeyDown(Key::S));
  EXPECT_TRUE(Input::GetKey(Key::S));
  app.Frame(0.02f);
  EXPECT_FALSE(Input::GetKey(Key::S));
  EXPECT_TRUE(Input::GetKeyUp(Key::S));
  app.Frame(0.04f);  // 0.06
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::GetPointerPosition(), Vec2(10, 20));
  ASSERT_TRUE(Input::GetScriptedAxes().has_value());
  EXPECT_EQ(*Input::GetScriptedAxes(), Vec2(0.5f, -1.0f)) << "axes clamp to -1..1";
  app.Frame(0.02f);
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_FALSE(Input::GetPointerDown());
  app.Frame(0.03f);  // 0.11
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(actions, (std::vector<std::string>{"tap Canvas/Button", "pause"}));
  EXPECT_TRUE(input.IsFinished());
}

TEST(ScriptedInput, BadScriptsGiveOneClearLine) {
  struct Case {
    const char* json;
    const char* expect;
  };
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
                 // Numbers past what their type holds: reported, never thrown or converted.
                 {R"([{"at": 1e400, "app": "quit"}])", "not valid JSON"},
                 {R"([{"at": 1, "pointer": "move", "x": 1e39, "y": 2}])", "numbers"}}) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(c.json, events, error)) << c.json;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ScriptedInput::Parse(R"([{"at": 1, "joystick": [1e39, -1e300]}])", events, error)) << error;
  EXPECT_EQ(events[0].value, Vec2(1.0f, -1.0f)) << "huge axes clamp like any other";
  ScriptedInput s;
  EXPECT_FALSE(ScriptedInput::Load("/nonexistent/script.json", s, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}
