#include "game/truck/WobbleTween.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Transform.h"

void WobbleTween::ApplyWiggle(float amount) {
  const engine::Vec3 kick = transform().right() * amount;
  for (const auto& body : wobbleList)
    if (body) body->SetAngularVelocity(body->angularVelocity() - kick);
}
