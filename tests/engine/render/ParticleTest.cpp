/*
 * Steps two particle components frame by frame and checks how many particles live, where they are
 * and how they age. A burst spawns its whole count at once when played, while an emitter adds
 * particles at a steady rate until it is stopped. Time advances only through app.Frame with a
 * fixed step, so lifetimes translate into frame counts, and the time scale can freeze them. Tests
 * that change the time scale set it back to 1 before going on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

// One second is 60 frames; the loop counts below are chosen to land just before or just after a
// lifetime ends.
constexpr float kDt = 1.0f / 60;

TEST(ParticleBurstTest, BurstSpawnsCountAndDiesAfterItsLifetime) {
  App app;
  SceneObject& o = SceneObject::Create("Sparks");
  o.GetTransform().SetPosition({0, 5, 0});
  ParticleBurst& burst = o.AddComponent<ParticleBurst>();
  burst.count = 20;
  burst.lifetime = 0.5f;
  burst.speedMin = 2.0f;
  burst.speedMax = 4.0f;
  // A frame passes without Play to show that a burst stays idle by default.
  app.Frame(kDt);
  EXPECT_FALSE(burst.IsPlaying());

  burst.Play();
  // Play spawns at once, so the count and the starting positions can be read before any frame has
  // moved the particles.
  EXPECT_EQ(burst.GetAliveCount(), 20);
  for (const Particle& p : burst.GetParticles()) {
    EXPECT_EQ(p.position, Vec3(0, 5, 0));
    float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 4.0f + 1e-4f);
  }
  for (int i = 0; i < 27; ++i) app.Frame(kDt);  // 0.45 s
  EXPECT_EQ(burst.GetAliveCount(), 20);
  // Spread out, falling, shrinking and fading.
  float meanY = 0;
  for (const Particle& p : burst.GetParticles()) {
    // Dividing by 20 gives a true mean only because all 20 particles were found alive just above.
    meanY += p.position.y / 20.0f;
    EXPECT_GT(math::Distance(p.position, Vec3(0, 5, 0)), 0.1f);
    EXPECT_LT(p.size, burst.startSize);
    EXPECT_LT(p.color.a, 1.0f);
  }
  EXPECT_LT(meanY, 5.0f);
  // 27 + 4 = 31 frames make about 0.517 s, just past the lifetime of 0.5 s.
  for (int i = 0; i < 4; ++i) app.Frame(kDt);  // past 0.5 s
  EXPECT_EQ(burst.GetAliveCount(), 0);
  EXPECT_FALSE(burst.IsPlaying());
  // Without destroyWhenDone the object outlives its effect and can be played again.
  EXPECT_TRUE(o.IsActiveInHierarchy());
}

TEST(ParticleBurstTest, ConeSpreadJitterAndTimeScale) {
  App app;
  SceneObject& o = SceneObject::Create("Fountain");
  ParticleBurst& burst = o.AddComponent<ParticleBurst>();
  burst.count = 50;
  burst.spread = 30.0f;
  burst.lifetime = 1.0f;
  burst.lifetimeJitter = 0.2f;
  burst.Play();
  for (const Particle& p : burst.GetParticles()) {
    EXPECT_LE(math::Angle(p.velocity, math::kUp), 30.0f + 1e-3f);
    EXPECT_GE(p.lifetime, 0.8f - 1e-5f);
    EXPECT_LE(p.lifetime, 1.2f + 1e-5f);
  }
  // Game time stopped: nothing ages.
  Time::SetTimeScale(0.0f);
  // Two seconds of frames, longer than the longest possible lifetime of 1.2 s, so any ageing would
  // show.
  for (int i = 0; i < 120; ++i) app.Frame(kDt);
  EXPECT_EQ(burst.GetAliveCount(), 50);
  Time::SetTimeScale(1.0f);
  // Jittered lifetimes die off over a spread of time, all gone by 1.2 s.
  for (int i = 0; i < 54; ++i) app.Frame(kDt);  // 0.9 s
  // 0.9 s lies inside the 0.8 to 1.2 s range of lifetimes, so some particles must be gone and
  // others still alive.
  int at09 = burst.GetAliveCount();
  EXPECT_GT(at09, 0);
  EXPECT_LT(at09, 50);
  // 54 + 19 = 73 frames, about 1.217 s of game time, outlast even the longest lifetime.
  for (int i = 0; i < 19; ++i) app.Frame(kDt);
  EXPECT_EQ(burst.GetAliveCount(), 0);
}

TEST(ParticleBurstTest, PlayOnEnableAndDestroyWhenDone) {
  App app;
  SceneObject& o = SceneObject::Create("Puff");
  // The object is switched off first so that the settings below are in place when activation
  // triggers the burst.
  o.SetActive(false);
  ParticleBurst& burst = o.AddComponent<ParticleBurst>();
  burst.count = 5;
  burst.lifetime = 0.1f;
  burst.playOnEnable = true;
  burst.destroyWhenDone = true;
  // The Ref turns false once the object is destroyed; after that the plain references o and burst
  // must not be used.
  Ref<SceneObject> ref(o);
  o.SetActive(true);
  EXPECT_EQ(burst.GetAliveCount(), 5);
  ASSERT_EQ(app.System<RenderRegistry>().GetParticleBursts().size(), 1u);
  // Five frames (0.083 s) stay within the 0.1 s lifetime; two more reach 0.117 s, by which time
  // the object must be gone.
  for (int i = 0; i < 5; ++i) app.Frame(kDt);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 2; ++i) app.Frame(kDt);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(app.System<RenderRegistry>().GetParticleBursts().empty());
}

TEST(ParticleEmitterTest, EmitsAtItsRateUntilStoppedThenDiesOut) {
  App app;
  SceneObject& o = SceneObject::Create("Dust");
  ParticleEmitter& dust = o.AddComponent<ParticleEmitter>();
  dust.rate = 30.0f;
  dust.lifetime = 0.5f;
  EXPECT_TRUE(dust.IsEmitting()) << "plays on enable";
  ASSERT_EQ(app.System<RenderRegistry>().GetParticleEmitters().size(), 1u);
  // One second is twice the lifetime, enough to settle at 30 * 0.5 = 15 particles, give or take
  // one for births and deaths at the frame edges.
  for (int i = 0; i < 60; ++i) app.Frame(kDt);
  // Steady state: rate x lifetime alive, the oldest dying as new ones come.
  EXPECT_NEAR(dust.GetAliveCount(), 15, 1);
  for (const Particle& p : dust.GetParticles()) EXPECT_LT(p.age, 0.5f);

  dust.Stop();
  EXPECT_FALSE(dust.IsEmitting());
  EXPECT_TRUE(dust.IsPlaying()) << "particles in flight live on";
  int before = dust.GetAliveCount();
  app.Frame(kDt);
  EXPECT_LE(dust.GetAliveCount(), before);
  for (int i = 0; i < 30; ++i) app.Frame(kDt);
  EXPECT_EQ(dust.GetAliveCount(), 0);
  EXPECT_FALSE(dust.IsPlaying());

  // Playing again resumes; game time stopped, nothing is born and nothing ages.
  dust.Play();
  for (int i = 0; i < 10; ++i) app.Frame(kDt);
  int alive = dust.GetAliveCount();
  EXPECT_GT(alive, 0);
  // A copy is needed, because the emitter's own list is what the following frames might change.
  std::vector<Particle> frozen = dust.GetParticles();
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 30; ++i) app.Frame(kDt);
  Time::SetTimeScale(1.0f);
  // The counts must match before the loop indexes both lists; it also relies on their order
  // staying the same.
  ASSERT_EQ(dust.GetAliveCount(), alive);
  for (size_t i = 0; i < frozen.size(); ++i) EXPECT_EQ(dust.GetParticles()[i].age, frozen[i].age);
}

TEST(ParticleEmitterTest, MovingEmitterLeavesAnEvenTrail) {
  App app;
  SceneObject& o = SceneObject::Create("Trail");
  ParticleEmitter& trail = o.AddComponent<ParticleEmitter>();
  trail.rate = 240.0f;  // four a frame: they must spread along the frame's path, not stack
  trail.lifetime = 5.0f;
  // With no speed each particle stays where it was born, so its position records where the emitter
  // was at that moment.
  trail.speedMin = trail.speedMax = 0.0f;
  for (int i = 1; i <= 30; ++i) {
    // The object moves 6 / 60 = 0.1 a frame, and does so before the frame runs, so the emitter
    // sees the whole step.
    o.GetTransform().SetPosition({6.0f * kDt * static_cast<float>(i), 0, 0});  // 6 units a second
    app.Frame(kDt);
  }
  ASSERT_NEAR(trail.GetAliveCount(), 120, 1);
  std::vector<float> xs;
  for (const Particle& p : trail.GetParticles()) {
    EXPECT_FLOAT_EQ(p.position.y, 0.0f);
    xs.push_back(p.position.x);
  }
  std::sort(xs.begin(), xs.end());
  float widest = 0;
  // Once sorted, neighbours reveal the gaps: four particles stacked per frame would leave gaps of
  // 0.1 instead of 0.025.
  for (size_t i = 1; i < xs.size(); ++i) widest = std::max(widest, xs[i] - xs[i - 1]);
  EXPECT_LT(widest, 0.04f) << "spacing is 6 / 240 = 0.025";
  EXPECT_NEAR(xs.back(), 3.0f, 1e-4f);
  EXPECT_LT(xs.front(), 0.1f);
}

TEST(ParticleEmitterTest, ShapeCapDisableAndRepeatability) {
  // Each run builds its own App and emitter, so the second starts from the same state as the first
  // and must repeat it.
  auto run = [](std::vector<Particle>& out) {
    App app;
    SceneObject& o = SceneObject::Create("Sparkle");
    o.GetTransform().SetPosition({1, 2, 3});
    ParticleEmitter& e = o.AddComponent<ParticleEmitter>();
    e.rate = 600.0f;
    e.lifetime = 2.0f;
    e.spread = 20.0f;
    e.radius = 0.5f;
    e.speedMin = 1.0f;
    e.speedMax = 2.0f;
    e.maxParticles = 50;
    // 600 a second is 10 a frame, so the cap of 50 is reached after five frames; none die, as 20
    // frames are only a third of a second.
    for (int i = 0; i < 20; ++i) app.Frame(kDt);
    EXPECT_EQ(e.GetAliveCount(), 50) << "emission pauses at the cap";
    for (const Particle& p : e.GetParticles()) {
      EXPECT_LE(math::Angle(p.velocity, math::kUp), 20.0f + 1e-3f);
      float speed = glm::length(p.velocity);
      EXPECT_GE(speed, 1.0f - 1e-4f);
      EXPECT_LE(speed, 2.0f + 1e-4f);
      // The bound is the farthest birth point, 0.5 from the centre, plus the distance flown since.
      EXPECT_LE(math::Distance(p.position, Vec3(1, 2, 3)), 0.5f + speed * p.age + 1e-4f);
    }
    // Taken before the object is switched off, since that clears the particles.
    out = e.GetParticles();
    o.SetActive(false);
    EXPECT_EQ(e.GetAliveCount(), 0) << "switched off, the effect is gone";
    EXPECT_FALSE(e.IsEmitting());
    o.SetActive(true);
    EXPECT_TRUE(e.IsEmitting());
    e.Stop();
    // Emitting by hand works while stopped, and adds to an empty list because deactivation removed
    // the earlier particles.
    e.Emit(3);
    EXPECT_EQ(e.GetAliveCount(), 3);
  };
  std::vector<Particle> first, second;
  run(first);
  run(second);
  ASSERT_EQ(first.size(), second.size());
  // Exact equality is intended: the random values must repeat from run to run, not merely be
  // similar.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position) << i;
}

}  // namespace
