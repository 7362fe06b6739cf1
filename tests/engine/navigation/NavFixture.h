#pragma once
// A headless App with helpers to lay out walkable ground, obstacles and agents.
#include <gtest/gtest.h>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace navtest {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

inline float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

class NavTest : public ::testing::Test {
 protected:
  App app;

  NavMeshSystem& GetNav() { return app.System<NavMeshSystem>(); }

  // A walkable slab whose top face is at `top`.
  NavSurface& Ground(const Vec3& centerTop, const Vec3& size, const char* name = "Ground") {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(centerTop - Vec3(0, size.y * 0.5f, 0));
    NavSurface& s = o.AddComponent<NavSurface>();
    s.SetSize(size);
    return s;
  }
  // 40 x 40 units of flat ground at y = 0, centred on the origin.
  NavSurface& Field() { return Ground(Vec3(0.0f), Vec3(40, 1, 40)); }

  NavObstacle& Obstacle(const Vec3& position, const Vec3& size, float yawDegrees = 0.0f) {
    SceneObject& o = SceneObject::Create("Obstacle");
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(Vec3(0, yawDegrees, 0));
    NavObstacle& ob = o.AddComponent<NavObstacle>();
    ob.SetSize(size);
    return ob;
  }

  NavAgent& Agent(const Vec3& position, const char* name = "Agent") {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(position);
    return o.AddComponent<NavAgent>();
  }

  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) app.Frame(kFrame);
  }
  // Frames until `done` holds (true) or the time runs out (false).
  template <class F>
  bool RunUntil(F&& done, float maxSeconds) {
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
      app.Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
};

}  // namespace navtest
