// The trigger relay: exact tag filter, the three callback lists, no memory of its own.
#include "game/core/HitDetector.h"
#include "game/core/Tags.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Writes each callback down as "event:name" in the order of arrival, so one comparison checks
// kind, object, order and count together.
class Listener : public ComponentOf<Listener> {
 public:
  Lines seen;
  void Enter(Collider& c) { seen.push_back("enter:" + c.GetSceneObject().GetName()); }
  void Stay(Collider& c) { seen.push_back("stay:" + c.GetSceneObject().GetName()); }
  void Exit(Collider& c) { seen.push_back("exit:" + c.GetSceneObject().GetName()); }
};

class HitDetectorTest : public PhysicsTest {
 protected:
  // Builds a trigger volume at the origin and a separate object that listens to it. The listener
  // member is replaced on each call, so checks after a second call see the newer one.
  HitDetector& Detector(const std::string& filter) {
    SceneObject& o = TriggerBox("Detector", Vec3(0.0f));
    auto& d = o.AddComponent<HitDetector>();
    d._tagFilter = filter;
    SceneObject& l = Object("Listener");
    listener = &l.AddComponent<Listener>();
    d.onEnter.Add(listener, &Listener::Enter);
    d.onStay.Add(listener, &Listener::Stay);
    d.onExit.Add(listener, &Listener::Exit);
    return d;
  }
  Listener* listener = nullptr;
};

// The match respects case and trailing spaces, and an empty filter relays nothing, not even an
// empty tag.
TEST_F(HitDetectorTest, RelaysOnlyTheExactTag) {
  struct Case {
    const char* filter;
    const char* tag;
    bool relayed;
  } cases[] = {
      {"Player", "Player", true},   {"Player", "player", false},   {"Player", "PLAYER", false},
      {"Player", "Player ", false}, {"Player", "Untagged", false}, {"", "", false},
      {"", "Untagged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "filter '" << c.filter << "' tag '" << c.tag << "'");
    HitDetector& d = Detector(c.filter);
    SceneObject& truck = Ball("Truck", Vec3(0.0f));
    truck.SetTag(c.tag);
    Step();
    EXPECT_EQ(listener->seen, c.relayed ? (Lines{"enter:Truck", "stay:Truck"}) : Lines{});
    // Everything is destroyed at once because the next case puts its own volume and ball at the
    // same spot, where leftovers would meet them.
    World::Current().DestroyNow(truck);
    World::Current().DestroyNow(d.GetSceneObject());
    World::Current().DestroyNow(listener->GetSceneObject());
  }
}

TEST_F(HitDetectorTest, RelaysEnterStayAndExitAndRemembersNothing) {
  HitDetector& d = Detector("Player");
  SceneObject& truck = Ball("Truck", Vec3(-5, 0, 0));
  truck.SetTag(tags::Player);
  // It stays inside the volume for the whole test, so any line with its name in a later comparison
  // would be a leak through the filter.
  SceneObject& stranger = Ball("Stranger", Vec3(0.0f));  // other tag: never relayed
  Step();
  EXPECT_EQ(listener->seen, Lines{});

  // The step of entry gives both enter and stay, the second step gives another stay, and the step
  // after leaving gives exit without a stay.
  truck.GetTransform().SetPosition(Vec3(0.0f));
  Step(2);
  truck.GetTransform().SetPosition(Vec3(5, 0, 0));
  Step();
  EXPECT_EQ(listener->seen, (Lines{"enter:Truck", "stay:Truck", "stay:Truck", "exit:Truck"}));
  listener->seen.clear();

  // Switching the volume off and on reports the truck again, without an exit in between.
  truck.GetTransform().SetPosition(Vec3(0.0f));
  Step();
  // The step with the volume off adds no line, so the four expected lines come in pairs from the
  // steps before and after it.
  d.GetSceneObject().SetActive(false);
  Step();
  d.GetSceneObject().SetActive(true);
  Step();
  EXPECT_EQ(listener->seen, (Lines{"enter:Truck", "stay:Truck", "enter:Truck", "stay:Truck"}));

  // A listener that leaves is not called again.
  d.onStay.Remove(listener, &Listener::Stay);
  // The truck is still inside and would add a stay in the next step, so an empty list shows that
  // the removal worked.
  listener->seen.clear();
  Step();
  EXPECT_EQ(listener->seen, Lines{});
  (void)stranger;
}

}  // namespace
}  // namespace physics_test
