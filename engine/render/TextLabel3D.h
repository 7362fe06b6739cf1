#pragma once
// Text placed in the world, laid out in the object's local XY plane (reading along
// +X, lines going down -Y). Facing as for sprites: a fixed label reads correctly
// seen from its -Z side; a billboard label turns to the camera's screen plane.
// The text may hold colour tags (<color=#F14235>..</color>); see engine/text/ColorRuns.h.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextAnchor.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class TextLabel3D : public ComponentOf<TextLabel3D, Renderer> {
 public:
  TextLabel3D() = default;
  explicit TextLabel3D(std::string text, float fontSize = 1.0f);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Height of one line in local units.
  float GetFontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  TextAnchor GetAnchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
  TextAlign GetAlignment() const { return alignment_; }
  void SetAlignment(TextAlign align) { alignment_ = align; }
  Facing GetFacing() const { return facing_; }
  void SetFacing(Facing facing) { facing_ = facing; }
  // Font file name known to the drawing side; empty means the default font.
  const std::string& GetFont() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }

  // Rough block size in local units (0.6 x fontSize per character, tags not counted);
  // the drawing side measures exactly.
  Vec2 ApproximateSize() const;
  // Offset of the block's top-left corner from the origin for a block of `size`.
  Vec2 AnchorOffset(Vec2 size) const;
  Bounds WorldBounds() const override;

 protected:
  void Register(RenderRegistry& registry, bool add) override;

 private:
  std::string text_;
  float fontSize_ = 1.0f;
  Color color_ = colors::kWhite;
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  TextAlign alignment_ = TextAlign::Center;
  Facing facing_ = Facing::Fixed;
  std::string font_;
};

}  // namespace engine
