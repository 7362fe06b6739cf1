#pragma once
// The debug overlay (Dear ImGui, toggled by the front end): the scene tree, the
// selected object's active flag, transform (editable) and components, frame time
// and a time-scale slider.
#include <array>

#include "engine/runtime/Object.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class SceneObject;
}

namespace engine::gl {

struct RenderStats;

class Inspector {
 public:
  Inspector() = default;
  ~Inspector();
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  bool Init(SDL_Window* window, void* glContext);
  void Shutdown();

  void Toggle() { visible_ = !visible_; }
  bool IsVisible() const { return visible_; }
  // Passes an event to the overlay; true when the overlay keeps it from the game.
  bool ProcessEvent(const SDL_Event& event);
  bool WantsMouse() const;
  bool WantsKeyboard() const;

  // Records a frame's real duration, for the frame-time graph.
  void AddFrameTime(float seconds);
  // Builds and draws the overlay into the bound framebuffer (nothing when hidden).
  void Draw(const RenderStats* stats);

  SceneObject* GetSelected() const;
  void Select(SceneObject* object);

 private:
  void DrawTree(SceneObject& object);
  void DrawSelected();
  void DrawStats(const RenderStats* stats);

  bool ready_ = false;
  bool visible_ = false;
  Ref<SceneObject> selected_;
  std::array<float, 120> frameTimes_{};
  size_t frameIndex_ = 0;
};

}  // namespace engine::gl
