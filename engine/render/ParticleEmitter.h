#pragma once
// A looping particle source (trails, walking dust): while it plays it spawns `rate`
// particles a second of game time at the object, spread along the path the object
// moved during the frame, so a moving emitter leaves an even trail. Particles live
// in world space. Stop() ends the emission and lets the particles in flight live
// out their lives. Simulated by the model each frame, so headless runs see it too.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ParticleMotion.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleEmitter : public ComponentOf<ParticleEmitter, Renderer> {
 public:
  // Settings, read as particles spawn (and while simulating, for size and colour).
  float rate = 10.0f;                      // particles per second while playing
  float lifetime = 1.0f;                   // seconds
  float lifetimeJitter = 0.0f;             // each particle lives lifetime +- up to this
  float speedMin = 0.5f, speedMax = 1.0f;  // initial speed, in a random direction
  float spread = 30.0f;                    // degrees from the object's +Y; 180 spreads over the sphere
  float radius = 0.0f;                     // particles start anywhere within this distance of the object
  float startSize = 0.2f, endSize = 0.0f;  // over each particle's life
  Color startColor = colors::kWhite;
  Color endColor = colors::kWhite.WithAlpha(0.0f);
  Vec3 gravity{0.0f};      // world units / s^2
  float drag = 0.0f;       // fraction of velocity lost per second
  int maxParticles = 500;  // emission pauses while this many are alive
  Sprite sprite;           // empty: a plain round dot
  bool playOnEnable = true;

  // Starts emitting (nothing changes when already emitting).
  void Play();
  // Stops emitting; the particles alive live on.
  void Stop();
  // Removes every particle at once (emission goes on when playing).
  void Clear();
  // Spawns `count` particles now at the object, playing or not.
  void Emit(int count);
  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  int GetAliveCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& GetParticles() const { return particles_; }
  // Advances by dt seconds: ages the particles, then spawns this step's share of
  // the rate (the frame step calls it with the frame time).
  void Simulate(float dt);

  Bounds WorldBounds() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void Register(RenderRegistry& registry, bool add) override;

 private:
  ParticleLook Look() const { return {startSize, endSize, startColor, endColor, gravity, drag}; }
  // One particle at `origin`, already `age` seconds into its life.
  void Spawn(const Vec3& origin, const Quat& frame, float age);

  std::vector<Particle> particles_;
  ParticleRandom random_;
  bool emitting_ = false;
  float pending_ = 0.0f;   // fraction of a particle owed by the rate
  Vec3 lastOrigin_{0.0f};  // where the object stood at the end of the last step
};

}  // namespace engine
