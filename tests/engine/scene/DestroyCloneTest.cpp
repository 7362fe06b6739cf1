/*
 * Checks when destroyed objects and components really go, and what a cloned hierarchy takes over
 * from its template. The Destroy tests queue a removal, look at handles and lookups while it is
 * pending, then run frames and look again. The Clone tests build their source in a template scene,
 * where components get no steps, and compare the copy with it. Tests make their App before any
 * object, and those that read the recorders' shared journal clear it first.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/runtime/Signal.h"
#include "engine/runtime/Time.h"
#include "engine/scene/World.h"

using namespace engine;
using test::AddRecorder;
using test::Journal;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Holds references into its own hierarchy and to an outside object.
class Linker : public ComponentOf<Linker> {
 public:
  // Points inside the cloned hierarchy, so a copy must refer to its own child instead.
  Ref<SceneObject> child;
  Ref<Linker> sibling;
  // Points outside the cloned hierarchy, so a copy keeps the same target.
  Ref<SceneObject> outside;
  std::vector<Ref<Transform>> transforms;
  // Listeners stay with the original, while the plain value below is copied.
  Signal<> changed;
  int value = 0;
};
}  // namespace

TEST(Destroy, RefHoldsUntilEndOfFrameThenTestsFalse) {
  App app;
  SceneObject& o = SceneObject::Create("o");
  SceneObject& c = SceneObject::Create("c");
  c.GetTransform().SetParent(&o.GetTransform());
  Ref<SceneObject> ro(o), rc(c);
  // Follows a component of the child, to show that the whole subtree goes and not just the object
  // passed to Destroy.
  Ref<Transform> rt(&c.GetTransform());
  Destroy(o);
  EXPECT_TRUE(ro) << "still there until the end of the frame";
  EXPECT_TRUE(o.IsDestroyQueued());
  app.Frame(kFrame);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rc) << "children go with their parent";
  EXPECT_FALSE(rt);
  EXPECT_EQ(ro, nullptr);
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
  App app;
  Ref<SceneObject> r(SceneObject::Create("o"));
  Destroy(r.Get(), 0.5f);
  // Game time reaches about 0.4 s here, short of the 0.5 s delay, and about 0.6 s after the next
  // run, so neither check rests on rounding at the limit itself.
  app.RunFor(0.4f, 0.1f);
  EXPECT_TRUE(r);
  app.RunFor(0.2f, 0.1f);
  EXPECT_FALSE(r);
}

// Game code mostly holds handles, so Destroy takes them as it takes objects: an
// object at the end of the frame, a component later, through a base-typed handle,
// and nothing at all for an empty handle or one whose target is gone.
TEST(Destroy, ThroughHandlesAtOnceAndDelayed) {
  App app;
  SceneObject& crate = SceneObject::Create("crate");
  SceneObject& carrier = SceneObject::Create("carrier");
  auto& rec = AddRecorder(carrier, "r", 0, false);
  SceneObject& bystander = SceneObject::Create("bystander");
  app.Frame(kFrame);
  Ref<SceneObject> crateRef(crate);
  Ref<test::Recorder> recRef(rec);
  // Destroy sees a plain Component through this handle and still has to remove the recorder behind
  // it.
  Ref<Component> asComponent(recRef);
  Ref<SceneObject> empty;
  // Gets a frame of its own to expire. Unlike the empty handle, it once had a target.
  Ref<SceneObject> gone(SceneObject::Create("gone"));
  Destroy(gone);
  app.Frame(kFrame);
  ASSERT_FALSE(gone);

  Destroy(crateRef);
  Destroy(asComponent, 0.5f);
  Destroy(empty);
  Destroy(gone, 0.1f);
  EXPECT_TRUE(crateRef) << "still there until the end of the frame";
  app.Frame(kFrame);
  EXPECT_FALSE(crateRef);
  EXPECT_TRUE(recRef) << "the component waits for its delay";
  app.RunFor(0.6f, 0.1f);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(carrier.GetComponent<test::Recorder>(), nullptr);
  EXPECT_FALSE(carrier.IsDestroyQueued()) << "destroying the component leaves its object";
  EXPECT_FALSE(bystander.IsDestroyQueued());
}

TEST(Destroy, DestroyingAComponentLeavesTheObject) {
  Journal().clear();
  App app;
  SceneObject& o = SceneObject::Create("o");
  auto& rec = AddRecorder(o, "r", 0, false);
  Ref<test::Recorder> rr(rec);
  app.Frame(kFrame);
  Destroy(rec);
  EXPECT_EQ(o.GetComponent<test::Recorder>(), &rec) << "still answers until the end of the frame";
  app.Frame(kFrame);
  EXPECT_FALSE(rr);
  EXPECT_EQ(o.GetComponent<test::Recorder>(), nullptr);
  EXPECT_EQ(Journal().back(), "r:destroy");
}

namespace {
// Queues another object while the end-of-frame removal is already under way, so the queue grows as
// it is worked through.
class DestroysOtherOnDestroy : public ComponentOf<DestroysOtherOnDestroy> {
 public:
  Ref<SceneObject> other;
  void OnDestroy() override { Destroy(other.Get()); }
};
}  // namespace

// One Frame call must take both: a goes, its OnDestroy queues b, and b goes before the frame
// returns. If the removal took just what was queued at its start, rb would still hold.
TEST(Destroy, DestroyFromOnDestroyRunsInTheSameFrame) {
  App app;
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  a.AddComponent<DestroysOtherOnDestroy>().other = &b;
  Ref<SceneObject> rb(b);
  Destroy(a);
  app.Frame(kFrame);
  EXPECT_FALSE(rb);
}

TEST(Clone, RemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  App app;
  // Held for the whole test, since the template objects live in this scene. As a local declared
  // after app, it is released before it.
  auto templates = World::Current().CreateTemplateScene("templates");
  SceneObject& outside = SceneObject::Create("outside");
  SceneObject& root = SceneObject::Create("root", templates.get());
  SceneObject& kid = SceneObject::Create("kid", templates.get());
  kid.GetTransform().SetParent(&root.GetTransform(), false);
  kid.GetTransform().SetLocalPosition({0, 1, 0});
  auto& a = root.AddComponent<Linker>();
  auto& b = kid.AddComponent<Linker>();
  a.child = &kid;
  a.sibling = &b;
  a.outside = &outside;
  a.transforms = {&root.GetTransform(), &kid.GetTransform()};
  a.value = 7;
  int calls = 0;
  // Gives the template a listener, so that an empty list on the copy shows that Clone left it out.
  a.changed.Add([&] { ++calls; });

  // Cloning by a component copies its whole object with the children and returns the matching
  // component of the copy.
  Linker& copy = Clone(a, Vec3(5, 0, 0), math::Identity());
  SceneObject& croot = copy.GetSceneObject();
  ASSERT_NE(&croot, &root);
  ASSERT_EQ(croot.GetTransform().GetChildCount(), 1);
  SceneObject& ckid = croot.GetTransform().GetChild(0)->GetSceneObject();
  EXPECT_EQ(copy.value, 7);
  EXPECT_EQ(copy.child.Get(), &ckid);
  EXPECT_EQ(copy.sibling.Get(), ckid.GetComponent<Linker>());
  EXPECT_EQ(copy.outside.Get(), &outside) << "outside references are kept";
  ASSERT_EQ(copy.transforms.size(), 2u);
  EXPECT_EQ(copy.transforms[0].Get(), &croot.GetTransform());
  EXPECT_EQ(copy.transforms[1].Get(), &ckid.GetTransform());
  EXPECT_EQ(a.child.Get(), &kid) << "the template is untouched";
  EXPECT_FALSE(copy.changed.HasListeners()) << "callback lists are not copied";
  // The copy's root stands unrotated at (5, 0, 0) and the kid's local (0, 1, 0) is added, which
  // gives (5, 1, 0).
  EXPECT_EQ(ckid.GetTransform().GetPosition(), Vec3(5, 1, 0));
  EXPECT_TRUE(croot.IsActiveInHierarchy());
  EXPECT_FALSE(root.IsActiveInHierarchy()) << "templates never run";
}

TEST(Clone, CopyGetsCreationStepsAtOnceAndUnderItsParent) {
  Journal().clear();
  App app;
  auto templates = World::Current().CreateTemplateScene("templates");
  SceneObject& tmpl = SceneObject::Create("tmpl", templates.get());
  AddRecorder(tmpl, "t", 0, false);
  tmpl.GetTransform().SetLocalPosition({1, 0, 0});
  app.Frame(kFrame);
  // A whole frame ran no step of the template's recorder, so what the journal holds later comes
  // from the copy.
  EXPECT_TRUE(Journal().empty());
  SceneObject& parent = SceneObject::Create("parent");
  parent.GetTransform().SetPosition({0, 0, 10});
  SceneObject& copy = Clone(tmpl, &parent.GetTransform());
  // Both steps ran inside Clone; the third, t:first, waits for the next frame.
  EXPECT_EQ((std::vector<std::string>{"t:create", "t:enable"}), Journal());
  EXPECT_EQ(copy.GetTransform().GetParent(), &parent.GetTransform());
  // Local (1, 0, 0) under a parent at (0, 0, 10) gives (1, 0, 10). Keeping the world pose would
  // have left it at (1, 0, 0).
  EXPECT_EQ(copy.GetTransform().GetPosition(), Vec3(1, 0, 10)) << "local pose kept under the parent";
  app.Frame(kFrame);
  EXPECT_EQ(Journal().back(), "t:first");
}

TEST(Clone, InactiveTemplateChildStaysInactiveInTheCopy) {
  App app;
  auto templates = World::Current().CreateTemplateScene("templates");
  SceneObject& tmpl = SceneObject::Create("tmpl", templates.get());
  SceneObject& off = SceneObject::Create("off", templates.get());
  off.GetTransform().SetParent(&tmpl.GetTransform());
  // The child is off by its own flag, which the copy takes over. The root is off just through its
  // template scene, which the copy leaves behind.
  off.SetActive(false);
  SceneObject& copy = Clone(tmpl);
  SceneObject& coff = copy.GetTransform().GetChild(0)->GetSceneObject();
  EXPECT_FALSE(coff.IsActiveSelf());
  EXPECT_FALSE(coff.IsActiveInHierarchy());
  EXPECT_TRUE(copy.IsActiveInHierarchy());
}

TEST(Destroy, QueuedObjectIsFoundUntilTheEndOfTheFrame) {
  App app;
  SceneObject& o = SceneObject::Create("doomed");
  o.SetTag("Player");
  auto& rec = AddRecorder(o, "r", 0, false);
  Destroy(o);
  EXPECT_EQ(FindWithTag("Player"), &o);
  EXPECT_EQ(FindAllWithTag("Player"), std::vector<SceneObject*>{&o});
  EXPECT_EQ(FindByName("doomed"), &o);
  EXPECT_EQ(FindComponent<test::Recorder>(), &rec);
  EXPECT_EQ(FindComponents<test::Recorder>(), std::vector<test::Recorder*>{&rec});
  app.Frame(kFrame);
  EXPECT_EQ(FindWithTag("Player"), nullptr);
  EXPECT_TRUE(FindAllWithTag("Player").empty());
  EXPECT_EQ(FindByName("doomed"), nullptr);
  EXPECT_EQ(FindComponent<test::Recorder>(true), nullptr);
  EXPECT_TRUE(FindComponents<test::Recorder>(true).empty());
}
