#include "game/menu/SaveNoticeBanner.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/core/SaveNotice.h"

void SaveNoticeBanner::OnFirstActive() {
  if (panel) panel->SetActive(false);
}

void SaveNoticeBanner::OnLateFrame() {
  for (std::string& text : SaveNotice::Take()) queue_.push_back(std::move(text));
  if (!shown_.empty()) {
    left_ -= engine::Time::GetUnscaledDeltaTime();
    if (left_ > 0.0f) return;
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
  if (panel) panel->SetActive(true);
  engine::Log::Infof("Shown to the player: {}", shown_);
}
