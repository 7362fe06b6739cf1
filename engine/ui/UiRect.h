#pragma once
// Placement of a UI object inside its parent's rectangle. The object's Transform
// mirrors the layout: for UI under a canvas, world space is screen pixels, so
// GetTransform().GetPosition() is the pivot's screen point and local scale applies.
//
// Layout: the anchors mark fractions of the parent's rectangle; the pivot (fractions
// of this rectangle) sits at the anchor point (lerp of the anchor corners by the
// pivot) plus anchoredPosition; the size is the anchors' span plus sizeDelta.
// Units are the parent's local units (canvas units under a scaled canvas).
//
// The Transform and these values are kept in step both ways: moving the Transform
// (SetPosition, reparenting with keepWorldPose, Clone with a position) shows in
// anchoredPosition at once and is kept at the next layout. A new rect takes its place
// from the Transform as it stands; place it with SetAnchoredPosition or use CreateObject.
// Layout is a step: the UI system runs it every frame (and the setters here write their
// own rect at once); the queries never move a Transform.
#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiLookup.h"

namespace engine {

class Canvas;

// What a piece of the screen is. It decides the drawing order inside a canvas (back
// to front: Backdrop, WorldLabel, Hud, Panel, Effect), which presses a piece may
// take, and what the layout audit asks of it.
enum class UiRole : uint8_t {
  Inherit,     // as the rect above; a canvas's own children count as Hud
  Backdrop,    // behind everything: a full-screen touch area (the joystick)
  WorldLabel,  // sits over a thing in the world: under the HUD, hidden where it would cover it
  Hud,         // the standing HUD
  Panel,       // opened on a tap: above the HUD; while one is open it takes every press
               // outside it, and Hud pieces marked hidden under panels are not shown
  Effect,      // passes over everything for a moment (flying coins, number pops)
};

class UiRect : public ComponentOf<UiRect> {
 public:
  // The object's rect, added when missing.
  static UiRect& Of(SceneObject& object);
  // A new active object under `parent` (local values kept) with a rect at its anchors.
  static UiRect& CreateObject(std::string name, Transform& parent);

  // Inputs.
  Vec2 GetAnchorMin() const { return anchorMin_; }
  Vec2 GetAnchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  void SetAnchors(Vec2 min, Vec2 max);
  // Stretch over the whole parent (anchors 0..1, sizeDelta and anchoredPosition 0).
  void Stretch();
  Vec2 GetPivot() const { return pivot_; }
  void SetPivot(Vec2 p);
  Vec2 GetAnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec2 GetSizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s);
  // Sets sizeDelta so that the rect has this size under the current anchors.
  void SetSize(Vec2 size);

  // Results, as of the last layout (call Layout first for one made since).
  // Own rectangle in local units, relative to the pivot.
  Rect GetRect() const;
  Vec2 GetSize() const { return GetRect().GetSize(); }
  // Screen rectangle in pixels (bounds of the corners after every scale above).
  Rect GetScreenRect() const;
  bool ContainsScreenPoint(Vec2 p) const { return GetScreenRect().Contains(p); }
  // The pivot in screen pixels; z is the Transform's.
  Vec3 GetPosition() const;
  // Moves the pivot to a screen point (z kept unless given).
  void SetPosition(Vec2 screen);
  void SetPosition(const Vec3& screen);

  // The root canvas above (or on) this object; null when there is none.
  Canvas* GetCanvas() const;

  // The role set on this rect (Inherit unless set); see UiRole.
  UiRole GetRole() const { return role_; }
  void SetRole(UiRole role) { role_ = role; }
  // A Hud piece that an open panel makes pointless (a button that opens something
  // else, a hint about the world) is neither drawn nor pressed while one is open.
  bool IsHiddenUnderPanels() const { return hiddenUnderPanels_; }
  void SetHiddenUnderPanels(bool on) { hiddenUnderPanels_ = on; }
  // Set by the world-label layout on a WorldLabel that would cover the HUD or another
  // label: neither drawn nor pressed. The object stays active; game state is untouched.
  bool IsHiddenByLayout() const { return hiddenByLayout_; }
  void SetHiddenByLayout(bool on) { hiddenByLayout_ = on; }
  // Lays out this rect and the rects above it now.
  void Layout();

 private:
  friend class UiSystem;
  friend class Canvas;
  // The rect on the parent object and the canvas on this one, as GetComponent finds
  // them, kept while the parent and the UI's set of rects and canvases stay the same.
  struct Links {
    Links() = default;
    Links(const Links&) {}  // a copy sits on another object: it looks up its own
    Links& operator=(const Links&) = delete;
    uint64_t generation = 0;
    const Transform* parent = nullptr;
    UiRect* parentRect = nullptr;
    Canvas* canvas = nullptr;
  };
  // What a layout of this rect last rested on: while none of it has moved, laying
  // out this rect and the ones above it again would change nothing. Its Transform's
  // stamp moves when it or anything above it moves; the sizing version when any
  // rect's size inputs or a canvas scale change; the link generation and hierarchy
  // version when rects, canvases or parents change.
  struct Settled {
    Settled() = default;
    Settled(const Settled&) {}  // a copy is laid out afresh
    Settled& operator=(const Settled&) = delete;
    bool valid = false;
    uint64_t stamp = 0;
    uint64_t sizing = 0;
    uint64_t generation = 0;
    uint64_t hierarchy = 0;
    Vec2 screen{0.0f};
    Rect parentRect{};
    const UiRect* parentLink = nullptr;
    const Canvas* canvasLink = nullptr;
  };
  bool IsSettled() const;
  bool LinksAre(const UiRect* parentRect, const Canvas* canvas) const;
  void Settle(const Rect& parentRect);
  // The parent's world-to-local matrix, kept while the parent stays where it is.
  struct ParentInverse {
    ParentInverse() = default;
    ParentInverse(const ParentInverse&) {}
    ParentInverse& operator=(const ParentInverse&) = delete;
    const Transform* parent = nullptr;
    uint64_t stamp = 0;
    uint64_t hierarchy = 0;
    Mat4 matrix{1.0f};
  };
  const Mat4& ParentWorldToLocal(const Transform& parent) const;

  const Links& GetLinks() const;
  // The canvas on this object when it is a root canvas (owner required).
  Canvas* RootCanvas() const;
  // Anchor reference point in the parent's local units, and the parent's rect.
  Vec2 AnchorReference(const Rect& parentRect) const;
  Rect ParentRect() const;
  // Own rect for a given parent rect; `root` is RootCanvas().
  Rect RectIn(const Rect& parentRect, const Canvas* root) const;
  Rect RectIn(const Rect& parentRect) const { return RectIn(parentRect, HasOwner() ? RootCanvas() : nullptr); }
  // anchoredPosition with an outside move of the Transform (or a new rect's place) taken in.
  Vec2 Adopted(const Rect& parentRect, const Canvas* root) const;
  // Writes the layout into the Transform.
  void Write(const Rect& parentRect, Canvas* root);
  void Write(const Rect& parentRect) { Write(parentRect, HasOwner() ? RootCanvas() : nullptr); }
  void Adopt(const Rect& parentRect) { anchoredPosition_ = Adopted(parentRect, HasOwner() ? RootCanvas() : nullptr); }
  void Apply(const Rect& parentRect, Canvas* root) {
    anchoredPosition_ = Adopted(parentRect, root);
    Write(parentRect, root);
  }
  // Lays out the rects above, then this one; returns the parent rect it used.
  Rect LayoutChain();

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
  UiRole role_ = UiRole::Inherit;
  bool hiddenUnderPanels_ = false;
  bool hiddenByLayout_ = false;
  // Last state written into the Transform, to spot outside moves, and the parent
  // object it was written under (a copy keeps its original's until laid out).
  bool written_ = false;
  Vec2 writtenLocal_{0.0f};
  Vec2 writtenReference_{0.0f};
  std::optional<uint64_t> writtenParent_;
  std::optional<uint64_t> ParentId() const;
  mutable Links links_;
  Settled settled_;
  mutable ParentInverse parentInverse_;
  ui_detail::LinkStamp stamp_;
};

}  // namespace engine
