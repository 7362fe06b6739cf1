#pragma once
// The pause menu every scene carries. A small button on the HUD (and Esc, and a
// phone's back key) stops the game and opens it: Resume goes on, Modes lists the four
// games and goes to the one picked through the loading screen, Settings opens the
// settings panel, Quit ends the program through the quit step (which saves).
//
// Opening it is the application's pause step (the truck game saves there) and holds
// the game still (time scale 0); a backdrop over the whole screen takes every touch
// while it is open, so nothing reaches the world. Leaving for another mode takes the
// pause step once more first, so what the mode keeps is written before it unloads.
// The scene it sits in, when that is a mode, becomes the mode played last.
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

class PauseMenu : public engine::ComponentOf<PauseMenu> {
 public:
  enum class Page { Closed, Pause, Modes, Settings };

  // One mode's card in the modes page.
  struct ModeCard {
    std::string scene;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> currentMark;  // shown on the card of the mode being played
  };

  // Set in the scene.
  engine::Ref<engine::Button> menuButton;       // on the HUD while the menu is closed
  engine::Ref<engine::SceneObject> backdrop;    // over the whole screen while open
  engine::Ref<engine::SceneObject> pausePanel;  // resume, modes, settings, quit
  engine::Ref<engine::SceneObject> modesPanel;
  engine::Ref<engine::SceneObject> settingsPanel;
  engine::Ref<engine::Button> resumeButton, modesButton, settingsButton, quitButton;
  engine::Ref<engine::Button> modesBackButton, settingsBackButton;
  std::vector<ModeCard> cards;

  Page GetPage() const { return page_; }
  bool IsOpen() const { return page_ != Page::Closed; }

  // Pauses and shows the first page; nothing when already open.
  void Open();
  // Closes and lets the game run on at the time scale it had.
  void Resume();
  // One page back: a sub-page goes back to the first page, the first page resumes,
  // a closed menu opens (Esc and the back key).
  void Back();
  void ShowModes() { ShowPage(Page::Modes); }
  void ShowSettings() { ShowPage(Page::Settings); }
  // Leaves for `scene` through the loading screen; the mode being played just resumes.
  void GoToMode(const std::string& scene);
  // Asks the program to end; the front end then runs the quit step.
  void Quit();

 protected:
  void OnFirstActive() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void ShowPage(Page page);
  // Back to the time scale the game had, and the settings written if they changed.
  void Release();

  Page page_ = Page::Closed;
  float heldTimeScale_ = 1.0f;
};
