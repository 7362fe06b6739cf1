#pragma once
// The settings page of the pause menu, on the player's settings (GameSettings): sound
// effects and music, each a volume bar with a step down and up and an on/off switch
// (off mutes it); vibration and fullscreen switches; a High/Low picture quality
// switch; and a button that puts every
// setting back to its default. What it shows follows the settings whoever changes
// them (F11 sets fullscreen too); the file is written when the page closes.
#include "engine/math/Color.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "game/core/GameSettings.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine
class SliderBar;

class SettingsPanel : public engine::ComponentOf<SettingsPanel> {
 public:
  // A switch: the button, its caption ("On" / "Off") and its colour.
  struct Switch {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::TextLabel> caption;
    engine::Ref<engine::Image> image;
  };
  struct VolumeRow {
    Switch sound;  // on: heard; off: muted
    engine::Ref<engine::Button> lower, raise;
    engine::Ref<SliderBar> bar;
  };

  // One press of the step buttons.
  static constexpr float kStep = 0.1f;

  VolumeRow effects, music;
  Switch vibration, fullscreen;
  Switch quality;  // "High" (shown as on) or "Low"
  engine::Ref<engine::Button> restoreButton;
  engine::Color onColor = engine::Color::FromHex(0x4CAF50);
  engine::Color offColor = engine::Color::FromHex(0x9E9E9E);

  // Redraws every row from the settings.
  void Refresh();

 protected:
  void OnFirstActive() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowSwitch(const Switch& s, bool on, const char* onText = "On", const char* offText = "Off") const;
  // The volume one step up or down, on the step grid.
  static float Stepped(float volume, int steps);

  engine::ListenerId settingsListener_ = 0;
};
