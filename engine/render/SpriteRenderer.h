#pragma once
// Draws a sprite on a quad in the object's local XY plane, centred on the sprite's
// pivot. A fixed quad reads correctly seen from its -Z side (a camera looking along
// the object's +Z); a billboard quad turns to face the camera's screen plane.
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class Facing { Fixed, Billboard };

class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite, Vec2 size = Vec2(1.0f));

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // Quad size in local units (scaled by the transform).
  Vec2 GetSize() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Facing GetFacing() const { return facing_; }
  void SetFacing(Facing facing) { facing_ = facing; }

  // Quad corners in world space for a fixed quad: bottom left, bottom right, top right, top left.
  void WorldCorners(Vec3 out[4]) const;
  Bounds WorldBounds() const override;

 protected:
  void Register(RenderRegistry& registry, bool add) override;

 private:
  Sprite sprite_;
  Color color_ = colors::kWhite;
  Vec2 size_{1.0f};
  Facing facing_ = Facing::Fixed;
};

}  // namespace engine
