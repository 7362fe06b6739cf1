/*
 * Copies a scene object and its subtree in passes: objects and transforms first, then components,
 * then the references recorded in the remap. Only after that is the root posed and, in a running
 * scene, are the new components reported to World, all between HoldLifecycle and ReleaseLifecycle.
 * Twin later finds the counterpart of a component by position alone, so it relies on the copy
 * keeping the order of children and components.
 */
#include <vector>

#include "engine/scene/World.h"

namespace engine {

SceneObject& World::CloneHierarchy(const SceneObject& original, Transform* parent, const Vec3* position,
                                   const Quat* rotation) {
  Scene& target = parent ? parent->GetSceneObject().GetScene() : *active_;
  HoldLifecycle();
  // Pairs of (original, copy) in pre-order.
  std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
  {
    CloneRemap remap;
    std::vector<std::pair<const SceneObject*, Transform*>> stack{{&original, parent}};
    while (!stack.empty()) {
      auto [src, under] = stack.back();
      stack.pop_back();
      SceneObject& copy = SceneObject::Create(src->GetName(), &target);
      copy.tag_ = src->tag_;
      copy.layer_ = src->layer_;
      copy.activeSelf_ = src->activeSelf_;
      Transform& t = copy.GetTransform();
      const Transform& st = src->GetTransform();
      if (under) t.LinkUnder(under);
      t.localPosition_ = st.localPosition_;
      t.localRotation_ = st.localRotation_;
      t.localScale_ = st.localScale_;
      t.MarkDirty();
      Transform* p = t.GetParent();
      // Create set this flag as for a root, so it is worked out again once the parent is linked. A
      // parent is popped before its children, so its own flag is already set here.
      copy.activeInHierarchy_ = copy.activeSelf_ && (p ? p->GetSceneObject().activeInHierarchy_ : target.IsRunning());
      remap.Map(src, &copy);
      remap.Map(&st, &t);
      pairs.push_back({src, &copy});
      const auto& kids = st.GetChildren();
      // Pushed last to first because the stack pops the newest: children A, B go on as B, A, so A
      // and its subtree are copied before B.
      for (size_t i = kids.size(); i-- > 0;) stack.push_back({&kids[i]->GetSceneObject(), &t});
    }
    // Components after all objects exist, so references between them can be mapped.
    for (auto [src, copy] : pairs) {
      for (const auto& c : src->components_) {
        if (c->IsDestroyed()) continue;
        std::unique_ptr<Component> dup = c->CloneComponent();
        remap.Map(c.get(), dup.get());
        Component& attached = *dup;
        // The owner is set directly, not through Attach, which in a running scene would report the
        // component to World before its references are mapped.
        attached.owner_ = copy;
        copy->components_.push_back(std::move(dup));
        ++SceneObject::componentsVersion_;
      }
    }
    remap.Apply();
  }
  SceneObject& root = *pairs.front().second;
  if (position || rotation) {
    Transform& t = root.GetTransform();
    if (rotation) t.SetRotation(*rotation);
    if (position) t.SetPosition(*position);
  } else if (!parent) {
    // A root copy takes the original's world pose.
    root.GetTransform().SetPositionAndRotation(original.GetTransform().GetPosition(),
                                               original.GetTransform().GetRotation());
  }
  if (target.IsRunning()) {
    for (auto [src, copy] : pairs)
      for (const auto& c : copy->components_) OnComponentAttached(*c);
  }
  ReleaseLifecycle(false);
  return root;
}

SceneObject& Clone(const SceneObject& original, Transform* parent) {
  return World::Current().CloneHierarchy(original, parent, nullptr, nullptr);
}

SceneObject& Clone(const SceneObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
  return World::Current().CloneHierarchy(original, parent, &position, &rotation);
}

namespace detail {
// Records sibling indices from the component's object up to the root, then walks them backwards
// down the copy: child 0 of child 2 gives {0, 2}, read as 2, then 0. originalRoot must be that
// object or an ancestor of it.
Component& Twin(const Component& original, const SceneObject& originalRoot, SceneObject& copyRoot) {
  std::vector<int> path;
  for (const Transform* t = &original.GetSceneObject().GetTransform(); t != &originalRoot.GetTransform();
       t = t->GetParent())
    path.push_back(t->GetSiblingIndex());
  const SceneObject* copyObj = &copyRoot;
  for (size_t i = path.size(); i-- > 0;) copyObj = &copyObj->GetTransform().GetChild(path[i])->GetSceneObject();
  const auto& srcList = original.GetSceneObject().GetComponents();
  size_t index = 0;
  for (size_t i = 0; i < srcList.size(); ++i) {
    if (srcList[i].get() == &original) break;
    // Destroyed components were not copied, so they must not count: in {destroyed, A, B}, B sits
    // at index 1 in the copy.
    if (!srcList[i]->IsDestroyed()) ++index;
  }
  return *copyObj->GetComponents()[index];
}
}  // namespace detail

}  // namespace engine
