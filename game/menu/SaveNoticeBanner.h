#pragma once
// A banner at the top of the screen that tells the player what happened to a save
// (SaveNotice): a backup used, a file kept aside, saving off. Each notice shows for
// a few seconds of real time (the pause menu stops the game clock), one after the
// other, in front of everything; it takes no touches.
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class SceneObject;
class TextLabel;
}  // namespace engine

class SaveNoticeBanner : public engine::ComponentOf<SaveNoticeBanner> {
 public:
  static constexpr float kShowSeconds = 6.0f;
  static constexpr float kMargin = 20.0f;  // kept from each side of a narrow screen

  engine::Ref<engine::SceneObject> panel;  // shown while a notice is up
  engine::Ref<engine::TextLabel> label;
  engine::Ref<engine::Canvas> canvas;  // on a screen narrower than the banner, it narrows and its text shrinks

  // The notice on screen now, empty when none.
  const std::string& GetShown() const { return shown_; }

 protected:
  void OnFirstActive() override;
  void OnLateFrame() override;

 private:
  void ShowNext();
  void FitWidth();

  std::vector<std::string> queue_;
  std::string shown_;
  float left_ = 0.0f;
  float fullWidth_ = 0.0f;  // the banner's width and font size as built
  float fullFont_ = 0.0f;
};
