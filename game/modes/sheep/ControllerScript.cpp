#include "game/modes/sheep/ControllerScript.h"

#include "engine/input/Input.h"

// After the last step further presses do nothing: there is no event left to play.
void ControllerScript::OnFrame() {
  if (!engine::Input::GetKeyDown(engine::Key::Space)) return;
  if (index < 0 || index >= static_cast<int>(Events.size())) return;
  Events[static_cast<size_t>(index)].gameEvent.Invoke();
  ++index;
}
