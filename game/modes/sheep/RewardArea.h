#pragma once
// Rewards every sheep that walks into its trigger volume.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

class RewardArea : public engine::ComponentOf<RewardArea> {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
