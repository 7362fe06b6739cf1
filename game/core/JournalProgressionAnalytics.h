#pragma once
// Default game-analytics service: writes its calls to the analytics journal.
#include "game/core/GameAnalyticsService.h"

class JournalGameAnalytics : public GameAnalyticsService {
 public:
  void Initialize() override;
  void AddProgressionEvent(ProgressionStatus status, const std::string& level1, const std::string& level2) override;

 private:
  bool initialized_ = false;
};
