#include "game/core/JournalGameAnalytics.h"

#include "engine/runtime/Log.h"
#include "game/core/AnalyticsJournal.h"

namespace {
const char* StatusName(GameAnalyticsService::ProgressionStatus s) {
  switch (s) {
    case GameAnalyticsService::ProgressionStatus::Start:
      return "start";
    case GameAnalyticsService::ProgressionStatus::Complete:
      return "complete";
    case GameAnalyticsService::ProgressionStatus::Fail:
      return "fail";
  }
  return "unknown";
}
}  // namespace

void JournalGameAnalytics::Initialize() {
  initialized_ = true;
  AnalyticsJournal::Append("gameAnalytics", "initialize");
}

void JournalGameAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& level1,
                                               const std::string& level2) {
  if (!initialized_) engine::Log::Warning("Game analytics: progression event before initialisation");
  AnalyticsJournal::Append("gameAnalytics", "progression",
                           {{"status", StatusName(status)}, {"level1", level1}, {"level2", level2}});
}
