/*
 * Spawns a batch of particles, ages them each frame and detects the end of the burst. Play fills
 * the list and sets played_; OnFrame calls Simulate, which steps the particles and, once none
 * remain, clears played_ and may destroy the object.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/render/RenderRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

void ParticleBurst::Play() {
  const Transform& t = GetTransform();
  Vec3 origin = t.GetPosition();
  Quat frame = t.GetRotation();
  particles_.reserve(particles_.size() + static_cast<size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    Vec3 dir = random_.InCone(frame, spread);
    Particle p;
    p.position = origin;
    p.velocity = dir * random_.Range(speedMin, speedMax);
    // A lifetime of 1 with jitter 0.25 gives 0.75 to 1.25 seconds.
    p.lifetime = lifetime + (lifetimeJitter > 0.0f ? random_.Range(-lifetimeJitter, lifetimeJitter) : 0.0f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
  played_ = true;
}

void ParticleBurst::Clear() { particles_.clear(); }

void ParticleBurst::Simulate(float dt) {
  StepParticles(particles_, Look(), dt);
  if (played_ && particles_.empty()) {
    // Reset first, so the end is handled once per burst.
    played_ = false;
    if (destroyWhenDone && HasOwner()) Destroy(GetSceneObject());
  }
}

void ParticleBurst::OnEnable() {
  Renderer::OnEnable();
  if (playOnEnable) Play();
}

void ParticleBurst::OnFrame() {
  // played_ alone keeps this running after Clear or a zero count, so the burst still reaches its
  // end.
  if (!particles_.empty() || played_) Simulate(Time::GetDeltaTime());
}

Bounds ParticleBurst::WorldBounds() const {
  Bounds b;
  float s = std::max(startSize, endSize);
  for (const Particle& p : particles_) b.Encapsulate(p.position);
  b.Expand(s);
  return b;
}

void ParticleBurst::Register(RenderRegistry& registry, bool add) { registry.Set(this, add); }

}  // namespace engine
