/*
 * Checks two kinds of singleton: a component that registers itself when its object is first
 * active, and a plain object made on first access. The component kind depends on the frame loop,
 * because duplicates and destroyed instances disappear only when a frame ends, so the tests run
 * one frame before they look again.
 */
#include <gtest/gtest.h>

#include "engine/scene/App.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Singleton.h"

using namespace engine;

namespace {
class Service : public ComponentOf<Service, MonoSingleton<Service>> {
 public:
  int ownSteps = 0;
  void OnCreate() override {
    // The base step registers the first instance or marks a duplicate for removal. It returns
    // normally in both cases, so code after it must also be fit to run in a duplicate.
    MonoSingleton<Service>::OnCreate();
    ++ownSteps;  // runs for a duplicate too
  }
};

struct Counter : Singleton<Counter> {
  int value = 0;
};
}  // namespace

TEST(MonoSingleton, FirstRegisteredStaysDuplicateIsRemovedAtEndOfFrame) {
  App app;
  EXPECT_EQ(Service::Instance(), nullptr) << "read before any exists: empty, nothing created";
  Service& first = SceneObject::Create("a").AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), &first);
  Service& dup = SceneObject::Create("b").AddComponent<Service>();
  Ref<SceneObject> dupObject(dup.GetSceneObject());
  EXPECT_EQ(dup.ownSteps, 1) << "the duplicate still runs its own creation steps";
  EXPECT_EQ(Service::Instance(), &first);
  EXPECT_TRUE(dupObject) << "removed only at the end of the frame";
  app.Frame(1.0f / 60);
  EXPECT_FALSE(dupObject);
  EXPECT_EQ(Service::Instance(), &first);
}

TEST(MonoSingleton, DestroyedInstanceReadsEmptyAndANewOneTakesItsPlace) {
  App app;
  Service& first = SceneObject::Create("a").AddComponent<Service>();
  Destroy(first.GetSceneObject());
  app.Frame(1.0f / 60);
  EXPECT_EQ(Service::Instance(), nullptr);
  Service& second = SceneObject::Create("b").AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), &second);
}

TEST(MonoSingleton, ComponentOnInactiveObjectRegistersAtFirstActivation) {
  App app;
  SceneObject& o = SceneObject::Create("a");
  // Switched off before the component is added, which holds back its creation step and with it the
  // registration.
  o.SetActive(false);
  Service& s = o.AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), nullptr);
  o.SetActive(true);
  EXPECT_EQ(Service::Instance(), &s);
}

TEST(Singleton, CreatedOnFirstAccessAndShared) {
  // The value stays in the shared object, so the next access reads 3 from the same address.
  Counter::Instance().value = 3;
  EXPECT_EQ(Counter::Instance().value, 3);
  EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
}
