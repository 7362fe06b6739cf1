#pragma once
// Small scene-building helpers for the physics tests. One physics step per frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace physics_test {

using namespace engine;

// Writes every trigger report it gets as "enter:Other", "stay:Other", "leave:Other".
class Recorder : public ComponentOf<Recorder> {
 public:
  std::vector<std::string>* log = nullptr;  // shared log, prefixed with the owner's name
  std::vector<std::string> own;
  std::function<void(const std::string& kind, Collider& other)> hook;

  void OnTriggerEnter(Collider& o) override { Note("enter", o); }
  void OnTriggerStay(Collider& o) override { Note("stay", o); }
  void OnTriggerLeave(Collider& o) override { Note("leave", o); }

  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(own);
    return out;
  }

 private:
  void Note(const std::string& kind, Collider& o) {
    std::string line = kind + ":" + o.GetSceneObject().GetName();
    own.push_back(line);
    if (log) log->push_back(GetSceneObject().GetName() + " " + line);
    if (hook) hook(kind, o);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // one physics step per frame

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) app.Frame(kStep);
  }

  SceneObject& Object(const std::string& name, const Vec3& pos = Vec3(0.0f)) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(pos);
    return o;
  }
  // A trigger box without a body, with a recorder.
  SceneObject& TriggerBox(const std::string& name, const Vec3& pos, const Vec3& size = Vec3(2.0f)) {
    SceneObject& o = Object(name, pos);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    o.AddComponent<Recorder>();
    return o;
  }
  // A kinematic ball with a recorder.
  SceneObject& Ball(const std::string& name, const Vec3& pos, float radius = 0.5f) {
    SceneObject& o = Object(name, pos);
    o.AddComponent<PhysicsBody>().SetKinematic(true);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    o.AddComponent<Recorder>();
    return o;
  }
  static std::vector<std::string> Take(SceneObject& o) { return o.GetComponent<Recorder>()->Take(); }

  App app;
  LogCapture logs;
};

using Lines = std::vector<std::string>;

}  // namespace physics_test
