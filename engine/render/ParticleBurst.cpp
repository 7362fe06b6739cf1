#include "engine/render/ParticleBurst.h"

#include "engine/render/RenderRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
uint32_t g_burstSeeds = 0;

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x ? x : 0x9e3779b9U;
}
}  // namespace

uint32_t ParticleBurst::NextRandom() {
  // Seeded per burst in creation order of first play, so runs repeat exactly.
  if (rngState_ == 0) rngState_ = Mix(++g_burstSeeds);
  uint32_t x = rngState_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  rngState_ = x;
  return x;
}

float ParticleBurst::RandomRange(float lo, float hi) {
  float u = static_cast<float>(NextRandom() >> 8) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * u;
}

void ParticleBurst::Play() {
  const Transform& t = transform();
  Vec3 origin = t.position();
  Quat frame = t.rotation();
  float cosMax = std::cos(math::Radians(math::Clamp(spread, 0.0f, 180.0f)));
  particles_.reserve(particles_.size() + static_cast<size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) {
    // Direction inside the cone around the object's +Y, uniform over the cap.
    float cosA = RandomRange(cosMax, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    float az = RandomRange(0.0f, 2.0f * math::kPi);
    Vec3 dir = frame * Vec3(sinA * std::cos(az), cosA, sinA * std::sin(az));
    Particle p;
    p.position = origin;
    p.velocity = dir * RandomRange(speedMin, speedMax);
    p.lifetime = lifetime + (lifetimeJitter > 0.0f ? RandomRange(-lifetimeJitter, lifetimeJitter) : 0.0f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
  played_ = true;
}

void ParticleBurst::Clear() { particles_.clear(); }

void ParticleBurst::Simulate(float dt) {
  size_t kept = 0;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    if (drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
    p.position += p.velocity * dt;
    float f = p.age / p.lifetime;
    p.size = math::Lerp(startSize, endSize, f);
    p.color = Color::Lerp(startColor, endColor, f);
    particles_[kept++] = p;
  }
  particles_.resize(kept);
  if (played_ && particles_.empty()) {
    played_ = false;
    if (destroyWhenDone && HasOwner()) Destroy(sceneObject());
  }
}

void ParticleBurst::OnEnable() {
  Renderer::OnEnable();
  if (playOnEnable) Play();
}

void ParticleBurst::OnFrame() {
  if (!particles_.empty() || played_) Simulate(Time::deltaTime());
}

Bounds ParticleBurst::WorldBounds() const {
  Bounds b;
  float s = std::max(startSize, endSize);
  for (const Particle& p : particles_) b.Encapsulate(p.position);
  b.Expand(s);
  return b;
}

void ParticleBurst::Register(RenderRegistry& registry, bool add) {
  if (add)
    registry.Add(this);
  else
    registry.Remove(this);
}

}  // namespace engine
