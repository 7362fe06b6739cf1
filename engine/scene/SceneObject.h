#pragma once
// A thing in a scene: a name, a tag, an active flag, a Transform and components.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

namespace detail {
// dynamic_cast<T*>(c), remembered per concrete class. A failed dynamic_cast compares
// type names string by string up the class tree, and component look-ups fail far
// more often than they succeed; for one concrete class the answer (and the pointer
// offset) never changes, so it is worked out once and kept in a small open table.
// Main thread only, as the scene is.
template <class T>
T* ComponentCast(Component* c) {
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  static constexpr size_t kSlots = 128;
  struct Slot {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  static Slot slots[kSlots];
  const std::type_info* type = &typeid(*c);
  size_t h = static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 57);
  for (size_t probe = 0; probe < kSlots; ++probe, h = (h + 1) % kSlots) {
    Slot& slot = slots[h];
    if (slot.type == type)
      return slot.offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
    if (!slot.type) {
      T* t = dynamic_cast<T*>(c);
      slot.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotA;
      slot.type = type;
      return t;
    }
  }
  return dynamic_cast<T*>(c);  // more concrete classes than slots: ask each time
}
}  // namespace detail

class SceneObject : public Object {
 public:
  // Creates an active, empty object at the origin of the given scene
  // (by default the world's active scene).
  static SceneObject& Create(std::string name = "Object", Scene* scene = nullptr);

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject() override;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }

  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // Exact, case-sensitive comparison.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool IsActiveSelf() const { return activeSelf_; }
  // Active itself, all its parents active, and in a running scene.
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy was called for it (or a parent); it stays until the end of the frame.
  bool IsDestroyQueued() const { return destroyQueued_; }
  // Its destroy has run; seen only from destroy steps, before it leaves its scene.
  bool IsDestroyed() const { return destroyed_; }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  Component& Attach(std::unique_ptr<Component> component);

  const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components_; }
  // Bumped whenever any object gains or loses a component: caches of what an object's
  // components do (which of them hear trigger reports) need looking at again only then.
  static uint64_t GetComponentsVersion() { return componentsVersion_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = detail::ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->GetParent()) {
      const SceneObject& o = t->GetSceneObject();
      if (!includeInactive && !o.IsActiveInHierarchy()) continue;
      if (T* c = o.GetComponent<T>()) return c;
    }
    return nullptr;
  }
  // This object first, then its children depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (const Transform* child : transform_.GetChildren())
      if (T* c = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  // Debug path from the root, e.g. "Canvas/ShopButton".
  std::string Path() const;

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  static inline uint64_t componentsVersion_ = 1;
  SceneObject(std::string name, Scene& scene);
  // The parent changed: may move to the parent's scene and change activity.
  void OnParentChanged();

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (const auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    for (const Transform* child : transform_.GetChildren())
      child->GetSceneObject().CollectInChildren(out, includeInactive);
  }

  Transform transform_;
  Scene* scene_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  size_t sceneIndex_ = 0;  // place in the scene's object list
  std::vector<std::unique_ptr<Component>> components_;
};

// --- component look-ups through the owner --------------------------------------
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
