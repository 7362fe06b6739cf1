#pragma once
// Default progression analytics service: writes its calls to the analytics journal.
#include "game/core/ProgressionAnalyticsService.h"

class JournalProgressionAnalytics : public ProgressionAnalyticsService {
 public:
  void Initialize() override;
  void AddProgressionEvent(ProgressionStatus status, const std::string& level1, const std::string& level2) override;

 private:
  bool initialized_ = false;
};
