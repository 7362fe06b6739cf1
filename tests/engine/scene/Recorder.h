/*
 * Lets scene tests check the order of component callbacks: each recorder appends "label:step" to
 * one list that all recorders share, so the steps of different objects appear in the order they
 * ran.
 */
#pragma once
// A component that writes each step it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

namespace test {

// Entries stay for the life of the process unless a caller clears them, so a test must not assume
// the list starts empty.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::ComponentOf<Recorder> {
 public:
  std::string label = "r";
  int order = 0;
  // False drops the frame, physics and late steps but keeps the others, such as "r:create".
  bool recordFrames = true;
  int ExecutionOrder() const override { return order; }

 protected:
  void Note(const char* step) { Journal().push_back(label + ":" + step); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstActive() override { Note("first"); }
  void OnFrame() override {
    if (recordFrames) Note("frame");
  }
  void OnPhysicsStep() override {
    if (recordFrames) Note("physics");
  }
  void OnLateFrame() override {
    if (recordFrames) Note("late");
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnAppPause(bool p) override { Note(p ? "pause" : "resume"); }
  void OnAppQuit() override { Note("quit"); }
};

inline Recorder& AddRecorder(engine::SceneObject& o, std::string label, int order = 0, bool frames = true) {
  // Settings go in before attaching, as a scene file would have them.
  auto r = std::make_unique<Recorder>();
  r->label = std::move(label);
  r->order = order;
  r->recordFrames = frames;
  // Ownership moves to the object; the cast holds only if Attach returns the component it was
  // given.
  return static_cast<Recorder&>(o.Attach(std::move(r)));
}

}  // namespace test
