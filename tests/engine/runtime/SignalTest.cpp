/*
 * Checks who a Signal calls, in what order, and what happens when the list changes during a call.
 * Listeners are added as an owner with a method or as a plain callable, and can be removed by that
 * same pair or by the id Add returned. Listeners tied to a component drop out when it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Signal.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {
struct Listener : ComponentOf<Listener> {
  std::vector<int> got;
  void On(int v) { got.push_back(v); }
  // Stores the negative, so the log shows which of the two methods ran.
  void Other(int v) { got.push_back(-v); }
};
}  // namespace

TEST(Signal, AddRemoveByIdentityInOrder) {
  App app;
  Listener& a = SceneObject::Create("a").AddComponent<Listener>();
  Listener& b = SceneObject::Create("b").AddComponent<Listener>();
  Signal<int> s;
  EXPECT_FALSE(s.HasListeners());
  std::vector<std::string> order;
  s.Add(&a, &Listener::On);
  s.Add([&](int) { order.push_back("lambda"); });
  s.Add(&b, &Listener::On);
  s.Add(&a, &Listener::Other);
  s.Invoke(3);
  EXPECT_EQ(a.got, (std::vector<int>{3, -3}));
  EXPECT_EQ(b.got, (std::vector<int>{3}));
  EXPECT_TRUE(s.Remove(&a, &Listener::On));
  EXPECT_FALSE(s.Remove(&a, &Listener::On)) << "already gone";
  s.Invoke(4);
  EXPECT_EQ(a.got, (std::vector<int>{3, -3, -4})) << "the other method of the same owner stays";
  // Left are the lambda, b's On and a's Other.
  EXPECT_EQ(s.ListenerCount(), 3);
}

TEST(Signal, ChangesDuringInvoke) {
  Signal<> s;
  std::vector<std::string> calls;
  // Declared ahead of the first lambda, which captures it by reference and reads the id filled in
  // below.
  ListenerId second = 0;
  ListenerId first = s.Add([&] {
    calls.push_back("first");
    s.Remove(second);                          // removed: not called later in this invoke
    s.Add([&] { calls.push_back("added"); });  // added: joins from the next invoke
  });
  second = s.Add([&] { calls.push_back("second"); });
  s.Add([&] {
    calls.push_back("third");
    s.Remove(first);  // removing one already called is fine
  });
  s.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  s.Invoke();
  // The third listener removed the first during the earlier invoke; removing it again here does
  // nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(Signal, ListenerRemovingItselfAndNestedInvoke) {
  Signal<int> s;
  int depth = 0, calls = 0;
  ListenerId self = 0;
  self = s.Add([&](int v) {
    ++calls;
    s.Remove(self);
    // The listener is already gone, so the nested invoke calls nobody; the depth limit would end
    // the recursion if it were not.
    if (v > 0 && depth++ < 3) s.Invoke(v - 1);
  });
  s.Invoke(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.HasListeners());
}

TEST(Signal, DestroyedOwnerIsDropped) {
  App app;
  Listener& a = SceneObject::Create("a").AddComponent<Listener>();
  Signal<int> s;
  s.Add(&a, &Listener::On);
  EXPECT_TRUE(s.HasListeners());
  Destroy(a.GetSceneObject());
  // Destruction happens at the end of this frame, and the listener goes with its owner.
  app.Frame(1.0f / 60);
  EXPECT_FALSE(s.HasListeners());
  s.Invoke(1);  // must not touch the freed listener
  EXPECT_EQ(s.ListenerCount(), 0);
}

TEST(Signal, CopiesStartEmpty) {
  Signal<> s;
  s.Add([] {});
  Signal<> copy = s;
  EXPECT_FALSE(copy.HasListeners());
  EXPECT_TRUE(s.HasListeners());
}
