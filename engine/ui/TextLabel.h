#pragma once
// Text drawn in the object's rect. The text is kept exactly as written; GetRuns()
// gives it split by its colour tags for drawing. Not a touch target by default.
#include <string>
#include <vector>

#include "engine/text/ColorRuns.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextLabel : public ComponentOf<TextLabel, Graphic> {
 public:
  // Where the text block sits in the rect.
  using Alignment = TextAnchor;

  TextLabel();
  explicit TextLabel(std::string text, float fontSize = 36.0f);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  // Font size in canvas units (line height).
  float GetFontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  // Line height on screen: fontSize times the scale above (canvas scale included).
  float GetPixelFontSize() const;
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a; }
  // With rich text off, tags are drawn as plain characters.
  bool HasRichText() const { return richText_; }
  void SetRichText(bool on);

  // The text in colour runs; the label's colour is the base colour.
  const std::vector<ColorRun>& GetRuns() const;
  // The characters shown (tags removed when rich text is on).
  std::string GetDisplayText() const;

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  Alignment alignment_ = Alignment::MiddleCenter;
  bool richText_ = true;
  mutable std::vector<ColorRun> runs_;
  mutable Color runsBase_;
  mutable bool runsValid_ = false;
};

}  // namespace engine
