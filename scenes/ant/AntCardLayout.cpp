/*
 * Projects the range and rim circles around the hole to screen boxes, then tries places for the
 * card beside them in a fixed order. Boxes, sizes and gaps are compared in screen pixels; only the
 * last step turns the chosen corner into the group's canvas units. Without a camera, hole, group
 * or card the pass leaves everything as it was.
 */
#include "scenes/ant/AntCardLayout.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "scenes/ModeHud.h"

namespace islehaul::ant {
namespace {
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

bool Overlap(const Rect& a, const Rect& b) {
  // Strict comparisons, so boxes that merely share an edge do not overlap.
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect Around(const engine::Camera& camera, const Vec3& centre, float radius) {
  Rect r{Vec2(camera.WorldToScreenPoint(centre)), Vec2(camera.WorldToScreenPoint(centre))};
  // Sixteen points, 22.5 degrees apart, stand in for the circle, because perspective distorts its
  // outline and one projected radius would not bound it.
  for (int i = 0; i < 16; ++i) {
    const float a = engine::math::Radians(22.5f * static_cast<float>(i));
    const Vec2 p(camera.WorldToScreenPoint(centre + Vec3(std::cos(a), 0.0f, std::sin(a)) * radius));
    r.min = glm::min(r.min, p), r.max = glm::max(r.max, p);
  }
  return r;
}
}  // namespace

Rect AntCardLayout::GetRangeRect() const {
  const engine::Camera* camera = engine::Camera::GetMain();
  if (!camera || !hole) return Rect{};
  return Around(*camera, hole->GetPosition(), range);
}

void AntCardLayout::Arrange() {
  const engine::Camera* camera = engine::Camera::GetMain();
  if (!camera || !hole || !group || !card) return;
  const engine::Canvas* canvas = card->GetCanvas();
  const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
  const float gap = ModeHud::kMargin * scale;
  const Vec2 screen = engine::Input::GetScreenSize();
  const Vec2 size = card->GetSize() * scale;
  const Vec2 centre(camera->WorldToScreenPoint(hole->GetPosition()));
  const Rect ring = Around(*camera, hole->GetPosition(), range);
  const Rect mouth = Around(*camera, hole->GetPosition(), rim);
  std::vector<Rect> kept;
  for (const auto& r : hud)
    if (r && r->GetSceneObject().IsActiveInHierarchy()) kept.push_back(r->GetScreenRect());
  const auto fits = [&](const Rect& r) {
    if (r.min.x < gap || r.min.y < gap || r.max.x > screen.x - gap || r.max.y > screen.y - gap) return false;
    return std::none_of(kept.begin(), kept.end(), [&](const Rect& k) { return Overlap(r, k); });
  };
  // Lower-left corners of the places to try, in order.
  const float midY = centre.y - 0.5f * size.y, midX = centre.x - 0.5f * size.x;
  const std::pair<const char*, Vec2> places[] = {
      {"right", Vec2(ring.max.x + gap, midY)},
      {"left", Vec2(ring.min.x - gap - size.x, midY)},
      {"above", Vec2(midX, ring.max.y + gap)},
      {"below", Vec2(midX, ring.min.y - gap - size.y)},
  };
  // The rim place is the starting value and skips the fits test, so a card too big for every side
  // still gets a spot.
  Vec2 at(mouth.max.x + gap, midY);
  place_ = "rim";
  for (const auto& [name, corner] : places)
    if (fits(Rect{corner, corner + size})) {
      at = corner, place_ = name;
      break;
    }
  // The card's pivot is its centre; the group stands on the hole.
  const Vec2 local = (at + 0.5f * size - Vec2(group->GetPosition())) / scale;
  // With scale 2, a corner at (600, 300), a card of 200 x 100 pixels and the group at (500, 350),
  // the centre is (700, 350) and local becomes (100, 0). An unchanged position is not written
  // again.
  if (card->GetAnchoredPosition() != local) card->SetAnchoredPosition(local);
}

}  // namespace islehaul::ant
