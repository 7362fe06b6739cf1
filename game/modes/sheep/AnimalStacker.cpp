/*
 * Keeps a list of stacked animals, adds those that enter the trigger, and every frame gives them
 * the same walk speed and animation time.
 */
#include "game/modes/sheep/AnimalStacker.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

void AnimalStacker::OnFirstActive() {
  for (const auto& animal : _stack)
    if (animal) animal->ForceAnimaton("Idle");
}

void AnimalStacker::UpdateAnimation() {
  AnimalController* first = nullptr;
  for (const auto& ref : _stack) {
    AnimalController* animal = ref.Get();
    if (!animal) continue;
    animal->SetWalking(_walkSpeed);
    if (_dead) animal->SetDead();
    // The first animal still present sets the time; the rest copy it, so the stack stays in step
    // even if the base is gone.
    if (!first)
      first = animal;
    else
      animal->SetPlaybackTime(first->PlaybackTime());
  }
}

void AnimalStacker::AddToStack(AnimalController& animal) {
  // An animal already stacked can enter the trigger again and must not be placed on itself.
  if (std::any_of(_stack.begin(), _stack.end(),
                  [&](const engine::Ref<AnimalController>& r) { return r.Get() == &animal; }))
    return;
  // An empty stack takes the animal as its base.
  if (!_stack.empty() && _stack.back()) animal.Stack(*_stack.back());
  _stack.emplace_back(&animal);
}

void AnimalStacker::OnTriggerEnter(engine::Collider& other) {
  if (auto* animal = other.GetSceneObject().GetComponent<AnimalController>()) AddToStack(*animal);
}
