#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the
// world pose derived on demand and cached until something above it moves.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"

namespace engine {

class SceneObject;

class Transform : public Object {
 public:
  explicit Transform(SceneObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return owner_; }

  // Local pose.
  const Vec3& GetLocalPosition() const { return localPosition_; }
  const Quat& GetLocalRotation() const { return localRotation_; }
  const Vec3& GetLocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& r);
  void SetLocalScale(const Vec3& s);
  // Both at once, marking the change once (poses write both every frame).
  void SetLocalRotationAndScale(const Quat& r, const Vec3& s);
  Vec3 GetLocalEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

  // World pose. Inline: many systems in other libraries read these for many objects
  // every frame, and an up-to-date pose then costs no calls.
  Vec3 GetPosition() const { return Vec3(GetLocalToWorld()[3]); }
  Quat GetRotation() const {
    Quat r = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
    return r;
  }
  Vec3 GetLossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
  }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& r);
  void SetPositionAndRotation(const Vec3& p, const Quat& r);
  Vec3 GetEulerAngles() const { return math::EulerAngles(GetRotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }

  Vec3 GetForward() const { return GetRotation() * math::kForward; }
  Vec3 GetRight() const { return GetRotation() * math::kRight; }
  Vec3 GetUp() const { return GetRotation() * math::kUp; }
  void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

  const Mat4& GetLocalToWorld() const { return dirty_ ? UpdateWorld() : world_; }
  Mat4 GetWorldToLocal() const { return GetInverse(); }
  Vec3 TransformPoint(const Vec3& p) const { return Vec3(GetLocalToWorld() * Vec4(p, 1.0f)); }
  Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(GetWorldToLocal() * Vec4(p, 1.0f)); }
  Vec3 TransformDirection(const Vec3& d) const { return GetRotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(GetRotation()) * d; }

  void Translate(const Vec3& delta) { SetPosition(GetPosition() + delta); }
  void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }
  void LookAt(const Vec3& target, const Vec3& up = math::kUp);

  // Hierarchy.
  Transform* GetParent() const { return parent_; }
  Transform& GetRoot();
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& GetChildren() const { return children_; }
  // Keeps the world pose by default; pass false to keep the local values instead.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // Direct or nested child by slash path, e.g. "Body/Wheel".
  Transform* Find(std::string_view path) const;

  // Bumped whenever the world pose may have changed (for caches in other systems):
  // by one for each change to this transform or any above it.
  uint64_t GetChangeStamp() const {
    if (!dirty_) return stamp_;
    return parent_ ? ownStamp_ + parent_->GetChangeStamp() : ownStamp_;
  }
  // Bumped whenever any transform gets a new parent: caches of what lies above an
  // object (the body a collider rides on) need looking at again only then.
  static uint64_t GetHierarchyVersion() { return hierarchyVersion_; }
  // A watched transform counts each change of its own in GetWatchedChanges(): a system
  // can leave what sits on watched roots unvisited for as long as the count stands.
  void SetWatched(bool watched) const { watched_ = watched; }
  static uint64_t GetWatchedChanges() { return watchedChanges_; }

 private:
  friend class SceneObject;
  friend class Scene;
  friend class World;
  void MarkDirty();
  void MarkWorldStale();
  // Works world_ (and stamp_) out again from the local pose and the parent's.
  const Mat4& UpdateWorld() const;
  // The inverse of GetLocalToWorld(), kept while it holds: the children of one parent
  // set their world poses through it, a crowd of them every frame.
  const Mat4& GetInverse() const;
  // Joins `parent`'s children (or leaves its parent) with the change stamp as it was.
  void LinkUnder(Transform* parent);
  void DetachFromParent();

  SceneObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_{1.0f};
  // Set when world_ (and stamp_) may be stale. A dirty transform's descendants are
  // all dirty too, so a change stops marking where it meets one.
  mutable bool dirty_ = true;
  // Set when every child is known dirty: a moved object whose children nobody read
  // since its last move does not visit them again.
  mutable bool childrenDirty_ = false;
  mutable bool watched_ = false;  // a cache's flag: set on const transforms
  // A change stamp is the sum of the own stamps from here to the root: a change above
  // counts for everything below it without visiting it. Wraps, as it may go "negative"
  // to keep a stamp steady across a change of parent.
  uint64_t ownStamp_ = 0;
  mutable uint64_t stamp_ = 0;         // the sum as of the last world_ update
  mutable bool inverseValid_ = false;  // inverse_ is world_'s
  mutable Mat4 inverse_{1.0f};
  static inline uint64_t hierarchyVersion_ = 1;
  static inline uint64_t watchedChanges_ = 0;
};

}  // namespace engine
