/*
 * Supplies random draws for particle effects and moves particles through a time step. Range,
 * InCone and InBall all draw through Next, so the order of calls decides the values each one gets.
 * StepParticles applies StepParticle to a whole list and keeps the survivors.
 */
#include "engine/render/ParticleMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {
uint32_t g_seedsWithoutApp = 0;

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // Zero would keep the xor-shift in Next at zero, and Next also reads it as unseeded.
  return x ? x : 0x9e3779b9U;
}
}  // namespace

uint32_t ParticleRandom::Next() {
  if (state_ == 0) {
    // Counted per app, so a fresh App repeats the same effects.
    RenderRegistry* registry = RenderRegistry::Find();
    state_ = Mix(registry ? registry->NextEffectSeed() : ++g_seedsWithoutApp);
  }
  uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

float ParticleRandom::Range(float lo, float hi) {
  // 24 bits fit a float exactly, so u stays below 1.
  float u = static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * u;
}

Vec3 ParticleRandom::InCone(const Quat& frame, float spreadDegrees) {
  float cosMax = std::cos(math::Radians(math::Clamp(spreadDegrees, 0.0f, 180.0f)));
  // Equal steps of cosine cover equal areas of the sphere; equal steps of angle would crowd the
  // axis.
  float cosA = Range(cosMax, 1.0f);
  float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
  float az = Range(0.0f, 2.0f * math::kPi);
  return frame * Vec3(sinA * std::cos(az), cosA, sinA * std::sin(az));
}

Vec3 ParticleRandom::InBall(float radius) {
  if (radius <= 0.0f) return Vec3(0.0f);
  Vec3 dir = InCone(math::Identity(), 180.0f);
  // Volume grows with the cube of distance, hence the cube root: a draw of 0.125 lands at half the
  // radius.
  return dir * (radius * std::cbrt(Range(0.0f, 1.0f)));
}

bool StepParticle(Particle& p, const ParticleLook& look, float dt) {
  p.age += dt;
  if (p.age >= p.lifetime) return false;
  p.velocity += look.gravity * dt;
  // The floor stops a long step from reversing the motion: drag 20 with dt 0.1 would give a factor
  // of -1.
  if (look.drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - look.drag * dt);
  p.position += p.velocity * dt;
  float f = p.age / p.lifetime;
  p.size = math::Lerp(look.startSize, look.endSize, f);
  p.color = Color::Lerp(look.startColor, look.endColor, f);
  return true;
}

void StepParticles(std::vector<Particle>& particles, const ParticleLook& look, float dt) {
  size_t kept = 0;
  for (Particle& p : particles)
    if (StepParticle(p, look, dt)) particles[kept++] = p;
  particles.resize(kept);
}

}  // namespace engine
