#include "engine/ui/UiRect.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
Rect CenteredRect(Vec2 size, Vec2 pivot) { return {-pivot * size, (Vec2(1.0f) - pivot) * size}; }
}  // namespace

UiRect& UiRect::Of(SceneObject& object) {
  if (UiRect* r = ui_detail::Find<UiRect>(object)) return *r;
  return object.AddComponent<UiRect>();
}

UiRect& UiRect::CreateObject(std::string name, Transform& parent) {
  SceneObject& o = SceneObject::Create(std::move(name), &parent.GetSceneObject().GetScene());
  o.GetTransform().SetParent(&parent, false);
  UiRect& r = o.AddComponent<UiRect>();
  r.SetAnchoredPosition(Vec2(0.0f));
  return r;
}

// --- inputs -------------------------------------------------------------------
// The parent's rect does not depend on this rect's inputs: found once per setter.

void UiRect::SetAnchorMin(Vec2 a) {
  const Rect pr = ParentRect();
  Adopt(pr);
  anchorMin_ = a;
  ui_detail::MoveSizingVersion();
  Write(pr);
}
void UiRect::SetAnchorMax(Vec2 a) {
  const Rect pr = ParentRect();
  Adopt(pr);
  anchorMax_ = a;
  ui_detail::MoveSizingVersion();
  Write(pr);
}
void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  const Rect pr = ParentRect();
  Adopt(pr);
  anchorMin_ = min;
  anchorMax_ = max;
  ui_detail::MoveSizingVersion();
  Write(pr);
}
void UiRect::Stretch() {
  anchorMin_ = Vec2(0.0f);
  anchorMax_ = Vec2(1.0f);
  sizeDelta_ = Vec2(0.0f);
  anchoredPosition_ = Vec2(0.0f);
  ui_detail::MoveSizingVersion();
  Write(ParentRect());
}
void UiRect::SetPivot(Vec2 p) {
  const Rect pr = ParentRect();
  Adopt(pr);
  pivot_ = p;
  ui_detail::MoveSizingVersion();
  Write(pr);
}
Vec2 UiRect::GetAnchoredPosition() const { return Adopted(ParentRect(), HasOwner() ? RootCanvas() : nullptr); }
void UiRect::SetAnchoredPosition(Vec2 p) {
  anchoredPosition_ = p;
  Write(ParentRect());
}
void UiRect::SetSizeDelta(Vec2 s) {
  sizeDelta_ = s;
  ui_detail::MoveSizingVersion();
}
void UiRect::SetSize(Vec2 size) {
  Vec2 span = (anchorMax_ - anchorMin_) * ParentRect().GetSize();
  sizeDelta_ = size - span;
  ui_detail::MoveSizingVersion();
}

// --- layout -------------------------------------------------------------------

const UiRect::Links& UiRect::GetLinks() const {
  const Transform* parent = GetTransform().GetParent();
  Links& l = links_;
  // A destroyed component stays in memory until it is deleted, and deleting moves
  // the generation, so it is safe to ask the kept pointers first.
  if (l.generation == ui_detail::LinkGeneration() && l.parent == parent &&
      !(l.parentRect && l.parentRect->IsDestroyed()) && !(l.canvas && l.canvas->IsDestroyed()))
    return l;
  l.generation = ui_detail::LinkGeneration();
  l.parent = parent;
  l.parentRect = parent ? ui_detail::Find<UiRect>(parent->GetSceneObject()) : nullptr;
  l.canvas = ui_detail::Find<Canvas>(GetSceneObject());
  return l;
}

Canvas* UiRect::RootCanvas() const {
  Canvas* c = GetLinks().canvas;
  return c && c->IsRoot() ? c : nullptr;
}

Rect UiRect::ParentRect() const {
  if (!HasOwner()) return {};
  if (const Canvas* c = RootCanvas()) {
    // A root canvas sits on the screen; its "parent" is the screen in canvas units.
    return Rect{Vec2(0.0f), c->GetSize()};
  }
  const Links& l = GetLinks();
  if (!l.parent) return Rect{Vec2(0.0f), Input::GetScreenSize()};
  if (const UiRect* pr = l.parentRect) return pr->GetRect();
  return {};  // a plain object in between: a point at its origin
}

Vec2 UiRect::AnchorReference(const Rect& parentRect) const {
  Vec2 lo = parentRect.min + anchorMin_ * parentRect.GetSize();
  Vec2 hi = parentRect.min + anchorMax_ * parentRect.GetSize();
  return lo + (hi - lo) * pivot_;
}

Rect UiRect::GetRect() const { return RectIn(ParentRect()); }

Rect UiRect::RectIn(const Rect& parentRect, const Canvas* root) const {
  if (root) return CenteredRect(root->GetSize(), Vec2(0.5f));
  Vec2 size = (anchorMax_ - anchorMin_) * parentRect.GetSize() + sizeDelta_;
  return CenteredRect(size, pivot_);
}

Vec2 UiRect::Adopted(const Rect& parentRect, const Canvas* root) const {
  if (!HasOwner() || root) return anchoredPosition_;
  Vec2 local(GetTransform().GetLocalPosition());
  // Someone moved the Transform since the last layout (or this rect is new): that
  // position is where the object is meant to be.
  if (!written_) return local - AnchorReference(parentRect);
  if (local != writtenLocal_) {
    // Under the parent of the last write, the move counts from where that write
    // put it. Under another one (a copy placed in a new parent, a reparenting) the
    // position is in the new parent's frame: it counts from the anchors there.
    if (writtenParent_ != ParentId()) return local - AnchorReference(parentRect);
    return local - writtenReference_;
  }
  return anchoredPosition_;
}

std::optional<uint64_t> UiRect::ParentId() const {
  const Transform* parent = GetTransform().GetParent();
  if (!parent) return std::nullopt;
  return parent->GetSceneObject().GetId();
}

void UiRect::Write(const Rect& parentRect, Canvas* root) {
  if (!HasOwner()) return;
  if (root) {
    root->PlaceOnScreen();
    return;
  }
  Transform& t = GetTransform();
  Vec3 lp = t.GetLocalPosition();
  Vec2 ref = AnchorReference(parentRect);
  Vec2 target = ref + anchoredPosition_;
  if (target != Vec2(lp)) t.SetLocalPosition({target, lp.z});
  written_ = true;
  writtenLocal_ = target;
  writtenReference_ = ref;
  writtenParent_ = ParentId();
}

bool UiRect::IsSettled() const {
  const Settled& s = settled_;
  return s.valid && s.stamp == GetTransform().GetChangeStamp() && s.sizing == ui_detail::SizingVersion() &&
         s.generation == ui_detail::LinkGeneration() && s.hierarchy == Transform::GetHierarchyVersion() &&
         s.screen == Input::GetScreenSize() && LinksAre(s.parentLink, s.canvasLink);
}

bool UiRect::LinksAre(const UiRect* parentRect, const Canvas* canvas) const {
  // A rect or canvas destroyed this frame is still in memory and moves no generation
  // until it is deleted: links() looks past it.
  const Links& l = GetLinks();
  return l.parentRect == parentRect && l.canvas == canvas;
}

void UiRect::Settle(const Rect& parentRect) {
  Settled& s = settled_;
  // Only with links already looked up for this generation: the layout pass does
  // not look them up, and the next placement of a label will.
  const Links& l = links_;
  s.valid = l.generation == ui_detail::LinkGeneration() && l.parent == GetTransform().GetParent();
  if (!s.valid) return;
  s.stamp = GetTransform().GetChangeStamp();
  s.sizing = ui_detail::SizingVersion();
  s.generation = ui_detail::LinkGeneration();
  s.hierarchy = Transform::GetHierarchyVersion();
  s.screen = Input::GetScreenSize();
  s.parentRect = parentRect;
  s.parentLink = l.parentRect;
  s.canvasLink = l.canvas;
}

const Mat4& UiRect::ParentWorldToLocal(const Transform& parent) const {
  ParentInverse& k = parentInverse_;
  if (k.parent != &parent || k.stamp != parent.GetChangeStamp() || k.hierarchy != Transform::GetHierarchyVersion()) {
    k.parent = &parent;
    k.stamp = parent.GetChangeStamp();
    k.hierarchy = Transform::GetHierarchyVersion();
    k.matrix = parent.GetWorldToLocal();
  }
  return k.matrix;
}

Rect UiRect::LayoutChain() {
  // Nothing it rests on has moved since: the rects above are in place and this
  // one's Apply would write what is there.
  if (IsSettled()) return settled_.parentRect;
  Canvas* root = RootCanvas();
  const Links& l = GetLinks();
  Rect pr{};
  if (root) {
    pr = Rect{Vec2(0.0f), root->GetSize()};
  } else if (!l.parent) {
    pr = Rect{Vec2(0.0f), Input::GetScreenSize()};
  } else if (UiRect* above = l.parentRect) {
    // Top-down, so each parent is in place first; its rect comes out on the way.
    const Rect abovePr = above->LayoutChain();
    pr = above->RectIn(abovePr);
  } else {
    // A plain object in between leaves a point at its origin, but the rects
    // further up are still laid out first.
    for (const Transform* t = l.parent; t; t = t->GetParent()) {
      const SceneObject& o = t->GetSceneObject();
      if (UiRect* r = ui_detail::Find<UiRect>(o)) {
        r->LayoutChain();
        break;
      }
      const Canvas* c = ui_detail::Find<Canvas>(o);
      if (c && c->IsRoot()) break;
    }
  }
  Apply(pr, root);
  Settle(pr);
  return pr;
}

void UiRect::Layout() {
  if (HasOwner()) LayoutChain();
}

// --- results ------------------------------------------------------------------

Rect UiRect::GetScreenRect() const {
  Rect r = GetRect();
  const Transform& t = GetTransform();
  Vec3 corners[4] = {t.TransformPoint({r.min.x, r.min.y, 0}), t.TransformPoint({r.max.x, r.min.y, 0}),
                     t.TransformPoint({r.max.x, r.max.y, 0}), t.TransformPoint({r.min.x, r.max.y, 0})};
  Rect out{Vec2(corners[0]), Vec2(corners[0])};
  for (const Vec3& c : corners) {
    out.min = glm::min(out.min, Vec2(c));
    out.max = glm::max(out.max, Vec2(c));
  }
  return out;
}

Vec3 UiRect::GetPosition() const { return GetTransform().GetPosition(); }

void UiRect::SetPosition(Vec2 screen) { SetPosition(Vec3(screen, GetTransform().GetPosition().z)); }

void UiRect::SetPosition(const Vec3& screen) {
  if (!HasOwner()) return;
  const Rect pr = LayoutChain();
  if (RootCanvas()) return;  // the screen places a root canvas
  const Transform* parent = GetTransform().GetParent();
  Vec3 local = parent ? Vec3(ParentWorldToLocal(*parent) * Vec4(screen, 1.0f)) : screen;
  Vec3 lp = GetTransform().GetLocalPosition();
  if (lp.z != local.z) GetTransform().SetLocalPosition({lp.x, lp.y, local.z});
  anchoredPosition_ = Vec2(local) - AnchorReference(pr);
  Write(pr, nullptr);
  Settle(pr);
}

VisualMotion UiRect::GetVisualMotion() const {
  VisualMotion m;
  if (!HasOwner()) return m;
  float canvasScale = -1.0f;  // looked up once an offset needs it
  // Nearest first: each rect's motion acts on what the rects below it already did.
  for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
    const SceneObject& o = t->GetSceneObject();
    const UiRect* r = ui_detail::Find<UiRect>(o);
    if (!r) continue;
    float s = r->visualScale_;
    if (const Button* b = ui_detail::Find<Button>(o); b && b->IsPressed() && b->IsActiveAndEnabled())
      s *= b->pressedScale;
    if (s == 1.0f && r->visualOffset_ == Vec2(0.0f)) continue;
    const Vec2 c = r->GetScreenRect().GetCenter();
    Vec2 offset(0.0f);
    if (r->visualOffset_ != Vec2(0.0f)) {
      if (canvasScale < 0.0f) {
        const Canvas* canvas = GetCanvas();
        canvasScale = canvas ? canvas->GetScaleFactor() : 1.0f;
      }
      offset = r->visualOffset_ * canvasScale;
    }
    // p -> c + (p - c) * s + offset, after what is already there.
    m.scale *= s;
    m.offset = m.offset * s + c * (1.0f - s) + offset;
  }
  return m;
}

Canvas* UiRect::GetCanvas() const {
  if (!HasOwner()) return nullptr;
  Canvas* found = nullptr;
  for (const Transform* t = &GetTransform(); t; t = t->GetParent())
    if (Canvas* c = ui_detail::Find<Canvas>(t->GetSceneObject())) found = c;
  return found;
}

}  // namespace engine
