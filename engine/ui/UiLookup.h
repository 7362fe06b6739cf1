#pragma once
// Component look-ups for the UI's own classes, cheaper than SceneObject::GetComponent.
//
// GetComponent tests each component with a dynamic_cast, and across our shared
// libraries that compares type names character by character: the layout pass and
// every label placed each frame did thousands of them. Here each dynamic type is
// classified once (with the same dynamic_casts) and remembered, so a look-up is a
// table probe per component. Results are exactly GetComponent's: the first component
// not yet destroyed that is of the class.
//
// Cached links (UiRect's parent rect, Graphic's rect) are checked against a
// generation that moves whenever a rect or canvas is made or deleted; see LinkStamp.
#include <cstdint>

#include "engine/scene/SceneObject.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class UiRect;

namespace ui_detail {

enum Kind : uint8_t { kRect = 1, kCanvas = 2, kGraphic = 4, kButton = 8 };

// Which of the UI classes a component is an instance of (a mask of Kind).
uint8_t KindOf(const Component& c);

template <class T>
constexpr uint8_t kKindOf = 0;
template <>
inline constexpr uint8_t kKindOf<UiRect> = kRect;
template <>
inline constexpr uint8_t kKindOf<Canvas> = kCanvas;
template <>
inline constexpr uint8_t kKindOf<Graphic> = kGraphic;
template <>
inline constexpr uint8_t kKindOf<Button> = kButton;

// As object.GetComponent<T>() for the UI classes above.
template <class T>
T* Find(const SceneObject& object) {
  for (const auto& c : object.GetComponents())
    if (!c->IsDestroyed() && (KindOf(*c) & kKindOf<T>)) return static_cast<T*>(c.get());
  return nullptr;
}

// The generation of the UI's set of rects and canvases.
uint64_t LinkGeneration();

// The version of what sizes the rects: anchors, pivots, size deltas and canvas
// scales. A rect's place alone (its anchored position) sizes nothing below it, and
// its Transform keeps its own change stamp, so moving a rect leaves this be.
uint64_t SizingVersion();
void MoveSizingVersion();

// A member of UiRect and Canvas: moves the generation when its owner is made, copied
// or deleted, so links found before then are looked up again.
class LinkStamp {
 public:
  LinkStamp();
  LinkStamp(const LinkStamp&);
  LinkStamp& operator=(const LinkStamp&) = delete;
  ~LinkStamp();
};

// A pointer kept from a look-up, valid while the generation stands. A copy starts
// empty: it belongs to another component.
template <class T>
class KeptLink {
 public:
  KeptLink() = default;
  KeptLink(const KeptLink&) {}
  KeptLink& operator=(const KeptLink&) = delete;

  // The kept pointer is what the look-up would find again, unless it has been
  // destroyed since (destroyed components stay in memory until deleted).
  bool Fresh() const { return generation_ != 0 && generation_ == LinkGeneration(); }
  T* Get() const { return ptr_; }
  void Keep(T* p) {
    ptr_ = p;
    generation_ = LinkGeneration();
  }

 private:
  T* ptr_ = nullptr;
  uint64_t generation_ = 0;
};

}  // namespace ui_detail
}  // namespace engine
