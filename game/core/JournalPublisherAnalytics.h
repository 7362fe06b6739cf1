#pragma once
// Default publisher analytics service: writes its calls to the analytics journal.
#include "game/core/PublisherAnalyticsService.h"

class JournalPublisherAnalytics : public PublisherAnalyticsService {
 public:
  void ReportGameStart() override;
  void LogEvent(const std::string& name) override;
  void HideDebugOverlay() override;
};
