#pragma once
// Plays the herding mode by itself for --bot, through the pointer only: it taps
// the screens' buttons where a finger would and draws fence strokes over the
// grass (each started clear of the buttons) that lead the flock through the
// multipliers, past the traps and away from the wolves.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

class AnimalUnitManager;

namespace islehaul::sheep {

class SheepBot : public engine::InputSource {
 public:
  void Sample(engine::InputFrame& frame) override;

  // A fence stroke, in world points along the grass.
  struct Stroke {
    std::vector<engine::Vec3> points;
  };
  // A band of the meadow where something waits: the strokes that handle it.
  struct Row {
    float z = 0.0f;
    std::vector<Stroke> strokes;
    bool done = false;
  };
  // The strokes for the level now loaded, front to back.
  static std::vector<Row> PlanLevel();

 private:
  void Reset();
  // Taps the button at `path` where a finger would, when its screen is up.
  bool TapButtonAt(const std::string& path, engine::InputFrame& frame);
  // Presses at `at` (a tap's point), the release following next frame.
  bool Press(std::optional<engine::Vec2> at, engine::InputFrame& frame);
  bool RunStroke(engine::InputFrame& frame);
  bool Visible(const std::vector<Stroke>& strokes, bool startScreenUp) const;
  void Queue(const std::vector<Stroke>& strokes);
  // A frame's steps once the level is planned; each true when it used the frame.
  bool TapTutorial(engine::InputFrame& frame, double now);
  bool AnswerEndScreen(const std::string& state, engine::InputFrame& frame, double now);
  bool FenceNextRow(const AnimalUnitManager& units, bool started);
  void StartRun(engine::InputFrame& frame, double now);
  void RestartWhenStuck(const AnimalUnitManager& units, engine::InputFrame& frame, double now);

  std::string scene_;        // scene the plan belongs to
  uint64_t sceneStamp_ = 0;  // changes with each load of it
  std::vector<Row> rows_;
  bool planned_ = false;
  std::vector<engine::Vec3> stroke_;  // the stroke being drawn, dense points
  std::vector<std::vector<engine::Vec3>> pending_;
  size_t strokeIndex_ = 0;
  bool pressed_ = false;
  int tapPhase_ = 0;  // 0 none, 1 pressed (release next)
  engine::Vec2 tapAt_{0.0f};
  double waitUntil_ = 0.0;
  double runStarted_ = -1.0;
  std::string screenSeen_;  // the end or fail screen already noticed
};

}  // namespace islehaul::sheep
