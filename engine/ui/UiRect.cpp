#include "engine/ui/UiRect.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// The canvas on this object when it is a root canvas.
const Canvas* RootCanvasOn(const SceneObject& o) {
  const Canvas* c = o.GetComponent<Canvas>();
  return c && c->isRoot() ? c : nullptr;
}

Rect CenteredRect(Vec2 size, Vec2 pivot) { return {-pivot * size, (Vec2(1.0f) - pivot) * size}; }
}  // namespace

UiRect& UiRect::Of(SceneObject& object) {
  if (UiRect* r = object.GetComponent<UiRect>()) return *r;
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

void UiRect::SetAnchorMin(Vec2 a) {
  Adopt(ParentRect());
  anchorMin_ = a;
  Write(ParentRect());
}
void UiRect::SetAnchorMax(Vec2 a) {
  Adopt(ParentRect());
  anchorMax_ = a;
  Write(ParentRect());
}
void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  Adopt(ParentRect());
  anchorMin_ = min;
  anchorMax_ = max;
  Write(ParentRect());
}
void UiRect::Stretch() {
  anchorMin_ = Vec2(0.0f);
  anchorMax_ = Vec2(1.0f);
  sizeDelta_ = Vec2(0.0f);
  anchoredPosition_ = Vec2(0.0f);
  Write(ParentRect());
}
void UiRect::SetPivot(Vec2 p) {
  Adopt(ParentRect());
  pivot_ = p;
  Write(ParentRect());
}
Vec2 UiRect::anchoredPosition() const { return Adopted(ParentRect()); }
void UiRect::SetAnchoredPosition(Vec2 p) {
  anchoredPosition_ = p;
  Write(ParentRect());
}
void UiRect::SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
void UiRect::SetSize(Vec2 size) {
  Vec2 span = (anchorMax_ - anchorMin_) * ParentRect().size();
  sizeDelta_ = size - span;
}

// --- layout -------------------------------------------------------------------

Rect UiRect::ParentRect() const {
  if (!HasOwner()) return {};
  if (const Canvas* c = RootCanvasOn(sceneObject())) {
    // A root canvas sits on the screen; its "parent" is the screen in canvas units.
    return Rect{Vec2(0.0f), c->size()};
  }
  const Transform* parent = transform().parent();
  if (!parent) return Rect{Vec2(0.0f), Input::screenSize()};
  if (const UiRect* pr = parent->sceneObject().GetComponent<UiRect>()) return pr->rect();
  return {};  // a plain object in between: a point at its origin
}

Vec2 UiRect::AnchorReference(const Rect& parentRect) const {
  Vec2 lo = parentRect.min + anchorMin_ * parentRect.size();
  Vec2 hi = parentRect.min + anchorMax_ * parentRect.size();
  return lo + (hi - lo) * pivot_;
}

Rect UiRect::rect() const { return RectIn(ParentRect()); }

Rect UiRect::RectIn(const Rect& parentRect) const {
  if (HasOwner())
    if (const Canvas* c = RootCanvasOn(sceneObject())) return CenteredRect(c->size(), Vec2(0.5f));
  Vec2 size = (anchorMax_ - anchorMin_) * parentRect.size() + sizeDelta_;
  return CenteredRect(size, pivot_);
}

Vec2 UiRect::Adopted(const Rect& parentRect) const {
  if (!HasOwner() || RootCanvasOn(sceneObject())) return anchoredPosition_;
  Vec2 local(transform().localPosition());
  // Someone moved the Transform since the last layout (or this rect is new): that
  // position is where the object is meant to be.
  if (!written_) return local - AnchorReference(parentRect);
  if (local != writtenLocal_) return local - writtenReference_;
  return anchoredPosition_;
}

void UiRect::Write(const Rect& parentRect) {
  if (!HasOwner()) return;
  if (RootCanvasOn(sceneObject())) {
    sceneObject().GetComponent<Canvas>()->PlaceOnScreen();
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

void UiRect::Apply(const Rect& parentRect) {
  Adopt(parentRect);
  Write(parentRect);
}

void UiRect::Layout() {
  if (!HasOwner()) return;
  // Top-down along the chain of rects above, so each parent is in place first.
  std::vector<UiRect*> chain;
  for (Transform* t = &transform(); t; t = t->parent()) {
    UiRect* r = t->sceneObject().GetComponent<UiRect>();
    if (r) chain.push_back(r);
    if (RootCanvasOn(t->sceneObject())) break;
  }
  for (size_t i = chain.size(); i-- > 0;) chain[i]->Apply(chain[i]->ParentRect());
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
  Layout();
  if (RootCanvasOn(sceneObject())) return;  // the screen places a root canvas
  const Transform* parent = transform().parent();
  Vec3 local = parent ? parent->InverseTransformPoint(screen) : screen;
  Vec3 lp = transform().localPosition();
  transform().SetLocalPosition({lp.x, lp.y, local.z});
  anchoredPosition_ = Vec2(local) - AnchorReference(ParentRect());
  Write(ParentRect());
}

Canvas* UiRect::canvas() const {
  if (!HasOwner()) return nullptr;
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->sceneObject().GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine
