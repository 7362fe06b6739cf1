/*
 * Writes progression calls to the journal under "progression", turning the status into a lowercase
 * word. Initialize only sets a flag and adds an entry; AddProgressionEvent checks that flag.
 */
#include "game/core/JournalProgressionAnalytics.h"

#include "engine/runtime/Log.h"
#include "game/core/AnalyticsJournal.h"

namespace {
const char* StatusName(ProgressionAnalyticsService::ProgressionStatus s) {
  switch (s) {
    case ProgressionAnalyticsService::ProgressionStatus::Start:
      return "start";
    case ProgressionAnalyticsService::ProgressionStatus::Complete:
      return "complete";
    case ProgressionAnalyticsService::ProgressionStatus::Fail:
      return "fail";
  }
  // Reached only by a value outside the three enumerators, so the entry still gets a status text.
  return "unknown";
}
}  // namespace

void JournalProgressionAnalytics::Initialize() {
  initialized_ = true;
  AnalyticsJournal::Append("progression", "initialize");
}

void JournalProgressionAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& level1,
                                                      const std::string& level2) {
  // Only warns: an early event is still written below.
  if (!initialized_) engine::Log::Warning("Progression analytics: event before initialisation");
  AnalyticsJournal::Append("progression", "progression",
                           {{"status", StatusName(status)}, {"level1", level1}, {"level2", level2}});
}
