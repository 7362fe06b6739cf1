#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void ParticleEmitter::Play() {
  if (emitting_) return;
  emitting_ = true;
  pending_ = 0.0f;
  // The trail starts where the object is now, not where it stopped last time.
  lastOrigin_ = GetTransform().GetPosition();
}

void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  const Transform& t = GetTransform();
  for (int i = 0; i < count && GetAliveCount() < maxParticles; ++i) Spawn(t.GetPosition(), t.GetRotation(), 0.0f);
}

void ParticleEmitter::Spawn(const Vec3& origin, const Quat& frame, float age) {
  Particle p;
  p.position = origin + random_.InBall(radius);
  p.velocity = random_.InCone(frame, spread) * random_.Range(speedMin, speedMax);
  p.lifetime = lifetime + (lifetimeJitter > 0.0f ? random_.Range(-lifetimeJitter, lifetimeJitter) : 0.0f);
  p.size = startSize;
  p.color = startColor;
  // Born part-way through the step: it has already lived and moved for `age`.
  if (StepParticle(p, Look(), age)) particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0.0f) return;
  StepParticles(particles_, Look(), dt);
  if (!emitting_) return;
  const Transform& t = GetTransform();
  const Vec3 origin = t.GetPosition();
  pending_ += std::max(0.0f, rate) * dt;
  const int due = static_cast<int>(std::floor(pending_));
  pending_ -= static_cast<float>(due);
  // Spread over the step: the k-th of n is born at (k + 1) / n of it, on the path
  // from where the object was to where it is.
  for (int k = 0; k < due; ++k) {
    if (GetAliveCount() >= maxParticles) break;
    float s = static_cast<float>(k + 1) / static_cast<float>(due);
    Spawn(math::Lerp(lastOrigin_, origin, s), t.GetRotation(), (1.0f - s) * dt);
  }
  lastOrigin_ = origin;
}

void ParticleEmitter::OnEnable() {
  Renderer::OnEnable();
  if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  // Switched off, the effect is gone; switching it on again starts afresh.
  emitting_ = false;
  particles_.clear();
  Renderer::OnDisable();
}

void ParticleEmitter::OnFrame() { Simulate(Time::GetDeltaTime()); }

Bounds ParticleEmitter::WorldBounds() const {
  Bounds b;
  for (const Particle& p : particles_) b.Encapsulate(p.position);
  b.Expand(std::max(startSize, endSize));
  return b;
}

void ParticleEmitter::Register(RenderRegistry& registry, bool add) { registry.Set(this, add); }

}  // namespace engine
