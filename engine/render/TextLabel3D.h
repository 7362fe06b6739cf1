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
#include "engine/text/TextMetrics.h"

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

  // A sprite drawn one em square before the text (a coin by a price); empty: none.
  const std::string& GetIcon() const { return icon_; }
  void SetIcon(std::string sprite) { icon_ = std::move(sprite); }
  // A rounded plate behind the block, for text over busy ground; alpha 0: none.
  const Color& GetPlateColor() const { return plate_; }
  void SetPlateColor(const Color& color) { plate_ = color; }

  // --- on the screen (engine/layout/WorldLabelLayout.h) ---
  // Billboard labels are kept readable, apart and clear of the HUD by the world-label
  // layout; a fixed label is painted on its thing and left alone. On by default.
  bool IsLaidOutOnScreen() const { return onScreenLayout_ && facing_ == Facing::Billboard; }
  void SetOnScreenLayout(bool on) { onScreenLayout_ = on; }
  // Labels competing for a place: the higher priority is shown first.
  int GetLayoutPriority() const { return layoutPriority_; }
  void SetLayoutPriority(int priority) { layoutPriority_ = priority; }
  // Written by the layout: drawn this many times its size about its origin (at least
  // 1, so that it stays readable from afar), or not drawn at all. Game state and the
  // object's activity are untouched.
  float GetLayoutScale() const { return layoutScale_; }
  void SetLayoutScale(float scale) { layoutScale_ = scale; }
  bool IsHiddenByLayout() const { return hiddenByLayout_; }
  void SetHiddenByLayout(bool on) { hiddenByLayout_ = on; }

  // Rough block size in local units (0.6 x fontSize per character, tags not counted);
  // the drawing side measures exactly.
  Vec2 ApproximateSize() const;
  // The parts of the block, in local units before the layout scale, with the text
  // measured by `metrics`: the whole block (plate margin included), and the text's
  // own box from the block's top-left corner (x right, y down).
  struct Block {
    Vec2 size{0.0f};
    Vec2 textOffset{0.0f};
    Vec2 textSize{0.0f};
    Vec2 iconOffset{0.0f};  // the icon's top-left, when there is one
    float iconSize = 0.0f;
  };
  Block MeasureBlock(const TextMetrics& metrics) const;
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
  std::string icon_;
  Color plate_{0.0f, 0.0f, 0.0f, 0.0f};
  bool onScreenLayout_ = true;
  int layoutPriority_ = 0;
  float layoutScale_ = 1.0f;
  bool hiddenByLayout_ = false;
};

}  // namespace engine
