/*
 * Makes loose bodies sway by subtracting one shared kick from each one's current angular velocity.
 */
#include "game/truck/WobbleTween.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Transform.h"

void WobbleTween::ApplyWiggle(float amount) {
  const engine::Vec3 kick = GetTransform().GetRight() * amount;
  for (const auto& body : wobbleList)
    if (body) body->SetAngularVelocity(body->GetAngularVelocity() - kick);
}
