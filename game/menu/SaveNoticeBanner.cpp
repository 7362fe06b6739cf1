/*
 * Moves waiting save notices into its own queue on each late frame. Once the notice on screen has
 * run out, the next one goes up. The width and font size recorded on first activation are the base
 * for every fit, so repeated fitting does not shrink the banner step by step.
 */
#include "game/menu/SaveNoticeBanner.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/SaveNotice.h"

void SaveNoticeBanner::OnFirstActive() {
  if (panel) {
    fullWidth_ = engine::UiRect::Of(*panel).GetSizeDelta().x;
    panel->SetActive(false);
  }
  if (label) fullFont_ = label->GetFontSize();
}

void SaveNoticeBanner::FitWidth() {
  if (!canvas || !panel || !label || fullWidth_ <= 0.0f) return;
  const float room = std::max(canvas->GetSize().x - 2.0f * kMargin, 1.0f);
  const float width = std::min(fullWidth_, room);
  engine::UiRect& band = engine::UiRect::Of(*panel);
  band.SetSize(engine::Vec2(width, band.GetSizeDelta().y));
  // The text shrinks in step with the band: built 800 wide with font 40, a 640 canvas leaves 600,
  // so the font becomes 30.
  label->SetFontSize(fullFont_ * width / fullWidth_);
  if (engine::UiRect* text = label->GetSceneObject().GetComponent<engine::UiRect>())
    text->SetSize(engine::Vec2(width - 30.0f, text->GetSizeDelta().y));
}

void SaveNoticeBanner::OnLateFrame() {
  for (std::string& text : SaveNotice::Take()) queue_.push_back(std::move(text));
  if (!shown_.empty()) {
    FitWidth();  // the window may turn or change size while it shows
    left_ -= engine::Time::GetUnscaledDeltaTime();
    if (left_ > 0.0f) return;
    // An empty shown_ means no notice is up, so the next can start in this same frame.
    shown_.clear();
    if (panel) panel->SetActive(false);
  }
  if (!queue_.empty()) ShowNext();
}

void SaveNoticeBanner::ShowNext() {
  shown_ = queue_.front();
  queue_.erase(queue_.begin());
  left_ = kShowSeconds;
  if (label) label->SetText(shown_);
  FitWidth();
  if (panel) panel->SetActive(true);
  engine::Log::Infof("Shown to the player: {}", shown_);
}
