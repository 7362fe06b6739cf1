#include "engine/ui/UiRect.h"

#include "engine/input/Input.h"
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
  SceneObject& o = SceneObject::Create(std::move(name), &parent.sceneObject().scene());
  o.transform().SetParent(&parent, false);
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
Vec2 UiRect::anchoredPosition() const { return Adopted(ParentRect(), HasOwner() ? RootCanvas() : nullptr); }
void UiRect::SetAnchoredPosition(Vec2 p) {
  anchoredPosition_ = p;
  Write(ParentRect());
}
void UiRect::SetSizeDelta(Vec2 s) {
  sizeDelta_ = s;
  ui_detail::MoveSizingVersion();
}
void UiRect::SetSize(Vec2 size) {
  Vec2 span = (anchorMax_ - anchorMin_) * ParentRect().size();
  sizeDelta_ = size - span;
  ui_detail::MoveSizingVersion();
}

// --- layout -------------------------------------------------------------------

const UiRect::Links& UiRect::links() const {
  const Transform* parent = transform().parent();
  Links& l = links_;
  // A destroyed component stays in memory until it is deleted, and deleting moves
  // the generation, so it is safe to ask the kept pointers first.
  if (l.generation == ui_detail::LinkGeneration() && l.parent == parent &&
      !(l.parentRect && l.parentRect->IsDestroyed()) && !(l.canvas && l.canvas->IsDestroyed()))
    return l;
  l.generation = ui_detail::LinkGeneration();
  l.parent = parent;
  l.parentRect = parent ? ui_detail::Find<UiRect>(parent->sceneObject()) : nullptr;
  l.canvas = ui_detail::Find<Canvas>(sceneObject());
  return l;
}

Canvas* UiRect::RootCanvas() const {
  Canvas* c = links().canvas;
  return c && c->isRoot() ? c : nullptr;
}

Rect UiRect::ParentRect() const {
  if (!HasOwner()) return {};
  if (const Canvas* c = RootCanvas()) {
    // A root canvas sits on the screen; its "parent" is the screen in canvas units.
    return Rect{Vec2(0.0f), c->size()};
  }
  const Links& l = links();
  if (!l.parent) return Rect{Vec2(0.0f), Input::screenSize()};
  if (const UiRect* pr = l.parentRect) return pr->rect();
  return {};  // a plain object in between: a point at its origin
}

Vec2 UiRect::AnchorReference(const Rect& parentRect) const {
  Vec2 lo = parentRect.min + anchorMin_ * parentRect.size();
  Vec2 hi = parentRect.min + anchorMax_ * parentRect.size();
  return lo + (hi - lo) * pivot_;
}

Rect UiRect::rect() const { return RectIn(ParentRect()); }

Rect UiRect::RectIn(const Rect& parentRect, const Canvas* root) const {
  if (root) return CenteredRect(root->size(), Vec2(0.5f));
  Vec2 size = (anchorMax_ - anchorMin_) * parentRect.size() + sizeDelta_;
  return CenteredRect(size, pivot_);
}

Vec2 UiRect::Adopted(const Rect& parentRect, const Canvas* root) const {
  if (!HasOwner() || root) return anchoredPosition_;
  Vec2 local(transform().localPosition());
  // Someone moved the Transform since the last layout (or this rect is new): that
  // position is where the object is meant to be.
  if (!written_) return local - AnchorReference(parentRect);
  if (local != writtenLocal_) return local - writtenReference_;
  return anchoredPosition_;
}

void UiRect::Write(const Rect& parentRect, Canvas* root) {
  if (!HasOwner()) return;
  if (root) {
    root->PlaceOnScreen();
    return;
  }
  Transform& t = transform();
  Vec3 lp = t.localPosition();
  Vec2 ref = AnchorReference(parentRect);
  Vec2 target = ref + anchoredPosition_;
  if (target != Vec2(lp)) t.SetLocalPosition({target, lp.z});
  written_ = true;
  writtenLocal_ = target;
  writtenReference_ = ref;
}

bool UiRect::IsSettled() const {
  const Settled& s = settled_;
  return s.valid && s.stamp == transform().changeStamp() && s.sizing == ui_detail::SizingVersion() &&
         s.generation == ui_detail::LinkGeneration() && s.hierarchy == Transform::hierarchyVersion() &&
         s.screen == Input::screenSize() && LinksAre(s.parentLink, s.canvasLink);
}

bool UiRect::LinksAre(const UiRect* parentRect, const Canvas* canvas) const {
  // A rect or canvas destroyed this frame is still in memory and moves no generation
  // until it is deleted: links() looks past it.
  const Links& l = links();
  return l.parentRect == parentRect && l.canvas == canvas;
}

void UiRect::Settle(const Rect& parentRect) {
  Settled& s = settled_;
  // Only with links already looked up for this generation: the layout pass does
  // not look them up, and the next placement of a label will.
  const Links& l = links_;
  s.valid = l.generation == ui_detail::LinkGeneration() && l.parent == transform().parent();
  if (!s.valid) return;
  s.stamp = transform().changeStamp();
  s.sizing = ui_detail::SizingVersion();
  s.generation = ui_detail::LinkGeneration();
  s.hierarchy = Transform::hierarchyVersion();
  s.screen = Input::screenSize();
  s.parentRect = parentRect;
  s.parentLink = l.parentRect;
  s.canvasLink = l.canvas;
}

const Mat4& UiRect::ParentWorldToLocal(const Transform& parent) const {
  ParentInverse& k = parentInverse_;
  if (k.parent != &parent || k.stamp != parent.changeStamp() || k.hierarchy != Transform::hierarchyVersion()) {
    k.parent = &parent;
    k.stamp = parent.changeStamp();
    k.hierarchy = Transform::hierarchyVersion();
    k.matrix = parent.worldToLocal();
  }
  return k.matrix;
}

Rect UiRect::LayoutChain() {
  // Nothing it rests on has moved since: the rects above are in place and this
  // one's Apply would write what is there.
  if (IsSettled()) return settled_.parentRect;
  Canvas* root = RootCanvas();
  const Links& l = links();
  Rect pr{};
  if (root) {
    pr = Rect{Vec2(0.0f), root->size()};
  } else if (!l.parent) {
    pr = Rect{Vec2(0.0f), Input::screenSize()};
  } else if (UiRect* above = l.parentRect) {
    // Top-down, so each parent is in place first; its rect comes out on the way.
    const Rect abovePr = above->LayoutChain();
    pr = above->RectIn(abovePr);
  } else {
    // A plain object in between leaves a point at its origin, but the rects
    // further up are still laid out first.
    for (const Transform* t = l.parent; t; t = t->parent()) {
      const SceneObject& o = t->sceneObject();
      if (UiRect* r = ui_detail::Find<UiRect>(o)) {
        r->LayoutChain();
        break;
      }
      const Canvas* c = ui_detail::Find<Canvas>(o);
      if (c && c->isRoot()) break;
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

Rect UiRect::screenRect() const {
  Rect r = rect();
  const Transform& t = transform();
  Vec3 corners[4] = {t.TransformPoint({r.min.x, r.min.y, 0}), t.TransformPoint({r.max.x, r.min.y, 0}),
                     t.TransformPoint({r.max.x, r.max.y, 0}), t.TransformPoint({r.min.x, r.max.y, 0})};
  Rect out{Vec2(corners[0]), Vec2(corners[0])};
  for (const Vec3& c : corners) {
    out.min = glm::min(out.min, Vec2(c));
    out.max = glm::max(out.max, Vec2(c));
  }
  return out;
}

Vec3 UiRect::position() const { return transform().position(); }

void UiRect::SetPosition(Vec2 screen) { SetPosition(Vec3(screen, transform().position().z)); }

void UiRect::SetPosition(const Vec3& screen) {
  if (!HasOwner()) return;
  const Rect pr = LayoutChain();
  if (RootCanvas()) return;  // the screen places a root canvas
  const Transform* parent = transform().parent();
  Vec3 local = parent ? Vec3(ParentWorldToLocal(*parent) * Vec4(screen, 1.0f)) : screen;
  Vec3 lp = transform().localPosition();
  if (lp.z != local.z) transform().SetLocalPosition({lp.x, lp.y, local.z});
  anchoredPosition_ = Vec2(local) - AnchorReference(pr);
  Write(pr, nullptr);
  Settle(pr);
}

Canvas* UiRect::canvas() const {
  if (!HasOwner()) return nullptr;
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = ui_detail::Find<Canvas>(t->sceneObject())) found = c;
  return found;
}

}  // namespace engine
