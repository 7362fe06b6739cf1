/*
 * Places a sprite's quad in the world and bounds it for culling. Fixed quads are bounded by their
 * real corners, billboards by a box that holds for every orientation.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer(Sprite sprite, Vec2 size) : sprite_(std::move(sprite)), size_(size) {}

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
  // Puts the pivot at the local origin: size (2, 1) with a centred pivot spans (-1, -0.5) to (1,
  // 0.5).
  Vec2 lo = -sprite_.pivot * size_;
  Vec2 hi = lo + size_;
  const Transform& t = GetTransform();
  out[0] = t.TransformPoint({lo.x, lo.y, 0});
  out[1] = t.TransformPoint({hi.x, lo.y, 0});
  out[2] = t.TransformPoint({hi.x, hi.y, 0});
  out[3] = t.TransformPoint({lo.x, hi.y, 0});
}

Bounds SpriteRenderer::WorldBounds() const {
  Bounds b;
  if (facing_ == Facing::Billboard) {
    // Any orientation: the sphere around the quad.
    Vec3 s = GetTransform().GetLossyScale();
    // No corner lies farther from a pivot inside the quad than the full diagonal, so off-centre
    // pivots fit too.
    float r = glm::length(size_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    Vec3 c = GetTransform().GetPosition();
    b.Encapsulate(c - Vec3(r));
    b.Encapsulate(c + Vec3(r));
    return b;
  }
  Vec3 corners[4];
  WorldCorners(corners);
  for (const Vec3& c : corners) b.Encapsulate(c);
  return b;
}

void SpriteRenderer::Register(RenderRegistry& registry, bool add) { registry.Set(this, add); }

}  // namespace engine
