/*
 * Stands in for a social service by journalling its calls, and keeps the show/hide callback from
 * Init for SetShown to call.
 */
#include "game/core/JournalSocial.h"

#include "game/core/AnalyticsJournal.h"

void JournalSocial::Init(std::function<void()> onComplete, std::function<void(bool shown)> onShowHide) {
  initialized_ = true;
  onShowHide_ = std::move(onShowHide);
  AnalyticsJournal::Append("social", "init");
  // Runs inside Init, after the flag and callback are set, so onComplete already sees
  // IsInitialized as true.
  if (onComplete) onComplete();
}

void JournalSocial::ActivateApp() { AnalyticsJournal::Append("social", "activateApp"); }

void JournalSocial::LogAppEvent(const std::string& name, std::optional<float> value, const Parameters& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  if (value) params["value"] = *value;
  // Written after the value, so a parameter named "value" replaces it.
  for (const auto& [k, v] : parameters) params[k] = v;
  AnalyticsJournal::Append("social", name, params);
}

void JournalSocial::SetShown(bool shown) {
  AnalyticsJournal::Append("social", shown ? "shown" : "hidden");
  if (onShowHide_) onShowHide_(shown);
}
