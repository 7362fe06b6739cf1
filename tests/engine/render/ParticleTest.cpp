#include <gtest/gtest.h>

#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

TEST(ParticleBurstTest, BurstSpawnsCountAndDiesAfterItsLifetime) {
  App app;
  SceneObject& o = SceneObject::Create("Sparks");
  o.transform().SetPosition({0, 5, 0});
  ParticleBurst& burst = o.AddComponent<ParticleBurst>();
  burst.count = 20;
  burst.lifetime = 0.5f;
  burst.speedMin = 2.0f;
  burst.speedMax = 4.0f;
  app.Frame(kDt);
  EXPECT_FALSE(burst.isPlaying());

  burst.Play();
  EXPECT_EQ(burst.aliveCount(), 20);
  for (const Particle& p : burst.particles()) {
    EXPECT_EQ(p.position, Vec3(0, 5, 0));
    float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 4.0f + 1e-4f);
  }
  for (int i = 0; i < 27; ++i) app.Frame(kDt);  // 0.45 s
  EXPECT_EQ(burst.aliveCount(), 20);
  // Spread out, falling, shrinking and fading.
  float meanY = 0;
  for (const Particle& p : burst.particles()) {
    meanY += p.position.y / 20.0f;
    EXPECT_GT(math::Distance(p.position, Vec3(0, 5, 0)), 0.1f);
    EXPECT_LT(p.size, burst.startSize);
    EXPECT_LT(p.color.a, 1.0f);
  }
  EXPECT_LT(meanY, 5.0f);
  for (int i = 0; i < 4; ++i) app.Frame(kDt);  // past 0.5 s
  EXPECT_EQ(burst.aliveCount(), 0);
  EXPECT_FALSE(burst.isPlaying());
  EXPECT_TRUE(o.activeInHierarchy());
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
  for (const Particle& p : burst.particles()) {
    EXPECT_LE(math::Angle(p.velocity, math::kUp), 30.0f + 1e-3f);
    EXPECT_GE(p.lifetime, 0.8f - 1e-5f);
    EXPECT_LE(p.lifetime, 1.2f + 1e-5f);
  }
  // Game time stopped: nothing ages.
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 120; ++i) app.Frame(kDt);
  EXPECT_EQ(burst.aliveCount(), 50);
  Time::SetTimeScale(1.0f);
  // Jittered lifetimes die off over a spread of time, all gone by 1.2 s.
  for (int i = 0; i < 54; ++i) app.Frame(kDt);  // 0.9 s
  int at09 = burst.aliveCount();
  EXPECT_GT(at09, 0);
  EXPECT_LT(at09, 50);
  for (int i = 0; i < 19; ++i) app.Frame(kDt);
  EXPECT_EQ(burst.aliveCount(), 0);
}

TEST(ParticleBurstTest, PlayOnEnableAndDestroyWhenDone) {
  App app;
  SceneObject& o = SceneObject::Create("Puff");
  o.SetActive(false);
  ParticleBurst& burst = o.AddComponent<ParticleBurst>();
  burst.count = 5;
  burst.lifetime = 0.1f;
  burst.playOnEnable = true;
  burst.destroyWhenDone = true;
  Ref<SceneObject> ref(o);
  o.SetActive(true);
  EXPECT_EQ(burst.aliveCount(), 5);
  ASSERT_EQ(app.System<RenderRegistry>().particleBursts().size(), 1u);
  for (int i = 0; i < 5; ++i) app.Frame(kDt);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 2; ++i) app.Frame(kDt);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(app.System<RenderRegistry>().particleBursts().empty());
}

}  // namespace
