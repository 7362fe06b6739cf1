/*
 * Connects the panel's buttons and bars to the shared GameSettings and paints them from it. A
 * press changes the settings, not the widgets; while the panel is enabled, its onChanged listener
 * calls Refresh, which redraws every row. A change made elsewhere takes the same path to the
 * screen. Disabling the panel drops the listener and saves.
 */
#include "game/menu/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/menu/SliderBar.h"

namespace {
GameSettings& Settings() { return GameSettings::Instance(); }
}  // namespace

float SettingsPanel::Stepped(float volume, int steps) {
  const float grid = std::round(volume / kStep);
  return std::clamp((grid + static_cast<float>(steps)) * kStep, 0.0f, 1.0f);
}

void SettingsPanel::OnFirstActive() {
  auto wire = [this](const engine::Ref<engine::Button>& b, auto fn) {
    if (b) b->onClick.Add(this, std::function<void()>(fn));
  };
  wire(effects.sound.button, [] { Settings().SetEffectsMuted(!Settings().Get().effectsMuted); });
  wire(effects.lower, [] { Settings().SetEffectsVolume(Stepped(Settings().Get().effectsVolume, -1)); });
  wire(effects.raise, [] { Settings().SetEffectsVolume(Stepped(Settings().Get().effectsVolume, 1)); });
  wire(music.sound.button, [] { Settings().SetMusicMuted(!Settings().Get().musicMuted); });
  wire(music.lower, [] { Settings().SetMusicVolume(Stepped(Settings().Get().musicVolume, -1)); });
  wire(music.raise, [] { Settings().SetMusicVolume(Stepped(Settings().Get().musicVolume, 1)); });
  wire(vibration.button, [] { Settings().SetVibration(!Settings().Get().vibration); });
  wire(fullscreen.button, [] { Settings().SetFullscreen(!Settings().Get().fullscreen); });
  wire(quality.button, [] {
    const bool high = Settings().Get().quality == GameSettings::Quality::High;
    Settings().SetQuality(high ? GameSettings::Quality::Low : GameSettings::Quality::High);
  });
  wire(restoreButton, [] { Settings().RestoreDefaults(); });
  // SetValue on a bar does not call onChanged, so the Refresh after a drag cannot feed back into
  // the settings.
  if (effects.bar) effects.bar->onChanged = [](float v) { Settings().SetEffectsVolume(v); };
  if (music.bar) music.bar->onChanged = [](float v) { Settings().SetMusicVolume(v); };
  Refresh();
}

void SettingsPanel::OnEnable() {
  settingsListener_ = Settings().onChanged.Add([this](const GameSettings::Values&) { Refresh(); });
  // Settings may have changed while the panel was off and not listening.
  Refresh();
}

void SettingsPanel::OnDisable() {
  Settings().onChanged.Remove(settingsListener_);
  // Zero marks the listener as gone, so OnDestroy does not remove it again.
  settingsListener_ = 0;
  Settings().SaveIfChanged();
}

void SettingsPanel::OnDestroy() {
  if (settingsListener_) Settings().onChanged.Remove(settingsListener_);
  settingsListener_ = 0;
}

void SettingsPanel::ShowSwitch(const Switch& s, bool on, const char* onText, const char* offText) const {
  if (s.caption) s.caption->SetText(on ? onText : offText);
  if (s.image) s.image->SetColor(on ? onColor : offColor);
}

void SettingsPanel::Refresh() {
  const GameSettings::Values& v = Settings().Get();
  // A bar being dragged is left alone, since the finger sets its value until it lifts; a step
  // button goes dead at the end it cannot pass.
  const auto row = [this](VolumeRow& r, float volume, bool muted) {
    ShowSwitch(r.sound, !muted);
    // The bar keeps showing the volume that comes back when the sound is switched on.
    if (r.bar && !r.bar->IsDragging()) r.bar->SetValue(volume);
    if (r.lower) r.lower->SetInteractable(volume > 0.0f);
    if (r.raise) r.raise->SetInteractable(volume < 1.0f);
  };
  row(effects, v.effectsVolume, v.effectsMuted);
  row(music, v.musicVolume, v.musicMuted);
  ShowSwitch(vibration, v.vibration);
  ShowSwitch(fullscreen, v.fullscreen);
  ShowSwitch(quality, v.quality == GameSettings::Quality::High, "High", "Low");
}
