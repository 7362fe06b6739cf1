/*
 * Forwards the first-active step to engine::Button, which this override would otherwise replace.
 */
#include "game/core/BaseButton.h"

void BaseButton::OnFirstActive() { engine::Button::OnFirstActive(); }
