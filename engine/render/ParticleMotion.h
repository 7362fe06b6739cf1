#pragma once
// What bursts and emitters share: a particle, its own small random generator and
// one step of a particle's life (gravity, drag, size and colour over its life).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0;       // seconds since spawn
  float lifetime = 1;  // seconds
  float size = 0.1f;   // current quad size in world units
  Color color;         // current colour
};

// How particles change over their life.
struct ParticleLook {
  float startSize, endSize;
  Color startColor, endColor;
  Vec3 gravity;
  float drag;  // fraction of velocity lost per second
};

// Each effect draws from a generator of its own, seeded in the order effects first
// draw in the running App, so effects never shift the game's random draws and runs
// repeat exactly.
class ParticleRandom {
 public:
  uint32_t Next();
  float Range(float lo, float hi);
  // A unit direction inside a cone of `spreadDegrees` around `frame`'s +Y, uniform over
  // the cap (180 covers the whole sphere).
  Vec3 InCone(const Quat& frame, float spreadDegrees);
  // A point inside a ball of `radius`, uniform over its volume.
  Vec3 InBall(float radius);

 private:
  uint32_t state_ = 0;
};

// Ages one particle by dt and moves it; false once its life is over.
bool StepParticle(Particle& p, const ParticleLook& look, float dt);
// Steps every particle and drops the dead ones, keeping the order of the rest.
void StepParticles(std::vector<Particle>& particles, const ParticleLook& look, float dt);

}  // namespace engine
