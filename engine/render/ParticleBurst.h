#pragma once
// A one-shot burst of particles from the object's position. The model simulates the
// particles itself each frame (game time), so headless runs see them too; the
// drawing side only reads them. Particles live in world space once spawned.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ParticleMotion.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleBurst : public ComponentOf<ParticleBurst, Renderer> {
 public:
  // Settings, read when Play() spawns (and while simulating, for size and colour).
  int count = 12;
  float speedMin = 1.0f, speedMax = 3.0f;  // initial speed, in a random direction
  float spread = 180.0f;                   // degrees from the object's +Y; 180 spreads over the sphere
  float lifetime = 1.0f;                   // seconds
  float lifetimeJitter = 0.0f;             // each particle lives lifetime +- up to this
  float startSize = 0.2f, endSize = 0.0f;  // over each particle's life
  Color startColor = colors::kWhite;
  Color endColor = colors::kWhite.WithAlpha(0.0f);
  Vec3 gravity{0.0f, -9.81f, 0.0f};  // world units / s^2
  float drag = 0.0f;                 // fraction of velocity lost per second
  Sprite sprite;                     // empty: a plain round dot
  bool playOnEnable = false;
  bool destroyWhenDone = false;  // destroys the scene object once the burst is over

  // Spawns `count` particles now (adds to any still alive).
  void Play();
  // Removes every particle at once.
  void Clear();
  bool IsPlaying() const { return !particles_.empty(); }
  int GetAliveCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& GetParticles() const { return particles_; }
  // Advances the particles by dt seconds (the frame step calls it with the frame time).
  void Simulate(float dt);

  Bounds WorldBounds() const override;

 protected:
  void OnEnable() override;
  void OnFrame() override;
  void Register(RenderRegistry& registry, bool add) override;

 private:
  ParticleLook Look() const { return {startSize, endSize, startColor, endColor, gravity, drag}; }

  std::vector<Particle> particles_;
  ParticleRandom random_;
  bool played_ = false;
};

}  // namespace engine
