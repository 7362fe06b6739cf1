/*
 * Holds a label's text and splits it into colour runs on demand. Changing the text or the rich
 * text switch marks the runs stale, and the next GetRuns rebuilds them.
 */
#include "engine/ui/TextLabel.h"

#include "engine/scene/Transform.h"

namespace engine {

TextLabel::TextLabel() { SetRaycastTarget(false); }

TextLabel::TextLabel(std::string text, float fontSize) : text_(std::move(text)), fontSize_(fontSize) {
  SetRaycastTarget(false);
}

void TextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  runsValid_ = false;
}

void TextLabel::SetRichText(bool on) {
  richText_ = on;
  runsValid_ = false;
}

const std::vector<ColorRun>& TextLabel::GetRuns() const {
  // SetColor belongs to Graphic and does not touch runsValid_, so a new base colour is noticed by
  // comparing it with the one last used.
  if (!runsValid_ || !(runsBase_ == GetColor())) {
    if (richText_)
      runs_ = SplitColorRuns(text_, GetColor());
    else if (text_.empty())
      runs_.clear();
    else
      runs_ = {ColorRun{text_, GetColor()}};
    runsBase_ = GetColor();
    runsValid_ = true;
  }
  return runs_;
}

float TextLabel::GetPixelFontSize() const { return fontSize_ * GetTransform().GetLossyScale().y; }

std::string TextLabel::GetDisplayText() const {
  std::string out;
  for (const ColorRun& r : GetRuns()) out += r.text;
  return out;
}

}  // namespace engine
