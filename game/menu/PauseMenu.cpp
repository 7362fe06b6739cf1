#include "game/menu/PauseMenu.h"

#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameModes.h"
#include "game/core/GameSettings.h"
#include "game/core/LoadingScreen.h"

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void PauseMenu::OnFirstActive() {
  const std::string& here = GetSceneObject().GetScene().GetName();
  GameModes::SetLastPlayed(here);
  if (menuButton) menuButton->onClick.Add(this, &PauseMenu::Open);
  if (resumeButton) resumeButton->onClick.Add(this, &PauseMenu::Resume);
  if (modesButton) modesButton->onClick.Add(this, &PauseMenu::ShowModes);
  if (settingsButton) settingsButton->onClick.Add(this, &PauseMenu::ShowSettings);
  if (quitButton) quitButton->onClick.Add(this, &PauseMenu::Quit);
  if (modesBackButton) modesBackButton->onClick.Add(this, &PauseMenu::Back);
  if (settingsBackButton) settingsBackButton->onClick.Add(this, &PauseMenu::Back);
  for (const ModeCard& card : cards) {
    SetShown(card.currentMark, card.scene == here);
    if (card.button) card.button->onClick.Add(this, [this, scene = card.scene] { GoToMode(scene); });
  }
  ShowPage(Page::Closed);
}

void PauseMenu::OnFrame() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back)) Back();
  // Whatever sets the clock while the menu is open (a testing key) is what the game
  // gets back on resume; until then it stands still.
  if (IsOpen() && engine::Time::GetTimeScale() != 0.0f) {
    heldTimeScale_ = engine::Time::GetTimeScale();
    engine::Time::SetTimeScale(0.0f);
  }
}

void PauseMenu::OnDestroy() {
  // The scene went away under an open menu (a restart key): the next one must not
  // start frozen.
  if (IsOpen()) engine::Time::SetTimeScale(heldTimeScale_);
  page_ = Page::Closed;
}

void PauseMenu::Open() {
  if (IsOpen()) return;
  heldTimeScale_ = engine::Time::GetTimeScale();
  engine::Time::SetTimeScale(0.0f);
  ShowPage(Page::Pause);
  engine::App::Current().Pause(true);
}

void PauseMenu::Resume() {
  if (!IsOpen()) return;
  // The resume step first: what listens to it may set the clock (the social service
  // runs it at 1 when the game is shown again); the game gets the speed it had.
  engine::App::Current().Pause(false);
  Release();
  ShowPage(Page::Closed);
}

void PauseMenu::Back() {
  switch (page_) {
    case Page::Closed:
      Open();
      break;
    case Page::Pause:
      Resume();
      break;
    case Page::Modes:
    case Page::Settings:
      ShowPage(Page::Pause);
      break;
  }
}

void PauseMenu::GoToMode(const std::string& scene) {
  if (scene == GetSceneObject().GetScene().GetName()) {
    Resume();
    return;
  }
  if (!engine::SceneLoader::Instance().Has(scene)) {
    engine::Log::Errorf("Mode menu: no scene '{}' to go to", scene);
    return;
  }
  engine::Log::Infof("Mode menu: on to {}", scene);
  engine::App::Current().Pause(true);
  Release();
  ShowPage(Page::Closed);
  // The loading screen and the next mode run at the normal speed.
  engine::Time::SetTimeScale(1.0f);
  LoadingScreen::GoThrough(scene);
}

void PauseMenu::Quit() {
  engine::Log::Info("Mode menu: quit");
  GameSettings::Instance().SaveIfChanged();
  engine::App::Current().RequestQuit();
}

void PauseMenu::Release() {
  if (IsOpen()) engine::Time::SetTimeScale(heldTimeScale_);
  GameSettings::Instance().SaveIfChanged();
}

void PauseMenu::ShowPage(Page page) {
  page_ = page;
  if (menuButton) menuButton->GetSceneObject().SetActive(page == Page::Closed);
  SetShown(backdrop, page != Page::Closed);
  SetShown(pausePanel, page == Page::Pause);
  SetShown(modesPanel, page == Page::Modes);
  SetShown(settingsPanel, page == Page::Settings);
}
