/*
 * Launches a fresh piece with a random direction and strength on first activation, then lets a
 * routine enable its collider.
 */
#include "game/modes/ant/ImpluseSpawn.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/runtime/Random.h"
#include "engine/scene/SceneObject.h"

void ImpluseSpawn::OnFirstActive() {
  const engine::Vec2 h = engine::math::Normalize(engine::Random::InsideUnitCircle());
  const float s = engine::Random::Range(1.0f, 1.5f);
  impluseRate *= engine::Random::Range(0.9f, 1.1f);
  // With the default rates, s = 1.2 and a factor of 1.1, the impulse is 132 sideways and 110
  // upwards.
  if (auto* body = GetComponent<engine::PhysicsBody>())
    body->AddImpulse(engine::Vec3(h.x * s, upRate, h.y * s) * impluseRate);
  StartRoutine(EnableCollider());
}

engine::Routine ImpluseSpawn::EnableCollider() {
  co_await engine::Seconds(kColliderDelay);
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
}
