#pragma once
// Input from SDL events: the left mouse button is the primary pointer, SDL finger
// events are touches (the first finger down is the primary pointer while it lasts),
// keys map to engine::Key. Positions are drawable pixels with the origin at the
// bottom left (SDL's y runs down, so it is flipped).
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine::gl {

class SdlInput : public InputSource {
 public:
  // Window size in screen units and drawable size in pixels, for converting mouse positions.
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  // Feeds one event; events that are not input are ignored.
  void HandleEvent(const SDL_Event& event);
  // Lets go of every held key, the pointer and all touches (focus lost).
  void ReleaseAll();
  // While the inspector uses the mouse or keyboard, the game does not see it.
  void SetBlocked(bool mouse, bool keyboard) {
    blockMouse_ = mouse;
    blockKeyboard_ = keyboard;
  }

  void Sample(InputFrame& frame) override;

  // SDL key code to engine key; Key::None when the game has no such key.
  static Key MapKey(int32_t sdlKeycode);

 private:
  Vec2 MouseToScreen(int x, int y) const;
  Vec2 FingerToScreen(float x, float y) const;
  void PointerDown(Vec2 p);
  void PointerUp(Vec2 p);

  glm::ivec2 windowSize_{1, 1}, drawableSize_{1, 1};
  InputFrame pending_;
  std::vector<Key> held_;
  bool pointerHeld_ = false;
  bool blockMouse_ = false, blockKeyboard_ = false;
  // Fingers by SDL id; small game ids are handed out lowest first.
  struct Finger {
    Touch touch;
    bool moved = false;
  };
  std::unordered_map<int64_t, Finger> fingers_;
  std::optional<int64_t> primaryFinger_;
  std::vector<Touch> endedThisFrame_;
};

}  // namespace engine::gl
