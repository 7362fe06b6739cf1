/*
 * Stores each transform's local pose and its place in the parent-child tree, and works out world
 * matrices lazily. Setters write local values, then mark this transform and its descendants stale;
 * the next world matrix read refreshes stale ancestors first and this transform last. World-space
 * setters convert through the parent's inverse matrix or rotation before storing. Change stamps
 * are sums along the parent chain, so linking and unlinking must rebase them.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform::Transform(SceneObject& owner) : Object(owner.GetName()), owner_(owner) {}

// The stamp goes up even when the pose is already dirty, so caches notice repeated changes; just
// the walk down the tree is skipped, as the descendants are stale already.
void Transform::MarkDirty() {
  ++ownStamp_;
  if (watched_) ++watchedChanges_;
  if (!dirty_) MarkWorldStale();
}

void Transform::MarkWorldStale() {
  dirty_ = true;
  if (childrenDirty_) return;
  for (Transform* c : children_)
    if (!c->dirty_) c->MarkWorldStale();
  childrenDirty_ = true;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& r) {
  localRotation_ = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalRotationAndScale(const Quat& r, const Vec3& s) {
  localRotation_ = glm::normalize(r);
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::UpdateWorld() const {
  Mat4 local =
      glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
  if (parent_) {
    // This call must come before the stamp line: it refreshes parent_->stamp_, which is then read
    // directly.
    world_ = parent_->GetLocalToWorld() * local;
    stamp_ = ownStamp_ + parent_->stamp_;
    // This child is clean again, so the parent's next move must visit its children; left set, the
    // flag would keep this world_ stale.
    parent_->childrenDirty_ = false;
  } else {
    world_ = local;
    stamp_ = ownStamp_;
  }
  dirty_ = false;
  inverseValid_ = false;
  return world_;
}

const Mat4& Transform::GetInverse() const {
  const Mat4& world = GetLocalToWorld();
  if (!inverseValid_) {
    inverse_ = glm::inverse(world);
    inverseValid_ = true;
  }
  return inverse_;
}

void Transform::SetPosition(const Vec3& p) {
  if (parent_) {
    localPosition_ = Vec3(parent_->GetInverse() * Vec4(p, 1.0f));
  } else {
    localPosition_ = p;
  }
  MarkDirty();
}

void Transform::SetRotation(const Quat& r) {
  // With both turns about one axis, a parent at 90 degrees and a wanted 120 store a local 30.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->GetRotation()) * r) : glm::normalize(r);
  MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
  // One change mark: the parent's pose does not depend on ours.
  if (parent_) {
    localRotation_ = glm::normalize(glm::inverse(parent_->GetRotation()) * r);
    localPosition_ = Vec3(parent_->GetInverse() * Vec4(p, 1.0f));
  } else {
    localRotation_ = glm::normalize(r);
    localPosition_ = p;
  }
  MarkDirty();
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 dir = target - GetPosition();
  // The length is squared, so a target closer than about 1e-6 units gives no usable direction and
  // the rotation stays.
  if (glm::dot(dir, dir) > 1e-12f) SetRotation(math::LookRotation(dir, up));
}

Transform& Transform::GetRoot() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse parenting to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::LinkUnder(Transform* parent) {
  const uint64_t stamp = GetChangeStamp();
  DetachFromParent();
  if (!parent) return;
  parent_ = parent;
  parent->children_.push_back(this);
  parent->childrenDirty_ = false;
  // Unsigned wrap keeps the sum steady: stamp 5 under a parent at 8 stores 5 - 8, and adding 8
  // gives 5 again.
  ownStamp_ = stamp - parent->GetChangeStamp();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  const uint64_t stamp = GetChangeStamp();
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  ownStamp_ = stamp;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // Read the world pose before relinking, while the old parent chain still defines it.
  Vec3 wp = GetPosition();
  Quat wr = GetRotation();
  Vec3 ws = GetLossyScale();
  LinkUnder(parent);
  if (keepWorldPose) {
    if (parent_) {
      localPosition_ = Vec3(parent_->GetInverse() * Vec4(wp, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->GetRotation()) * wr);
      Vec3 ps = parent_->GetLossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3; an axis the parent flattens to 0
      // gets 0 instead of a division by zero.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  ++hierarchyVersion_;
  MarkDirty();
  owner_.OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so the index is the final position: in A, B, C, moving A to 1 gives
  // B, A, C, and 3 becomes 2.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : t->children_)
      if (c->GetSceneObject().GetName() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    // The first child with a matching name is followed without backtracking. "Body/" leaves an
    // empty path and yields Body, and an empty path yields this transform.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
