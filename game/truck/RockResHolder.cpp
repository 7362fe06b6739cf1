#include "game/truck/RockResHolder.h"

#include "game/core/FXManager.h"
#include "game/core/TemplatePaths.h"

void RockResHolder::OnFirstActive() {
  // Set before the base steps: a rock that starts dead must already drop rock and
  // vanish the rock's way.
  resAddress = template_paths::RockDrop;
  OnDie.Add(this, &RockResHolder::OnRockDie);
  ResourceHolder::OnFirstActive();
}

void RockResHolder::OnRockDie() {
  if (FXManager* fx = FXManager::Instance()) fx->PlaySpawnGood(GetTransform().GetPosition(), 3.0f, nullptr);
}
