#pragma once
// The game-analytics service: progression events.
#include <string>

class GameAnalyticsService {
 public:
  enum class ProgressionStatus { Start, Complete, Fail };
  virtual ~GameAnalyticsService() = default;
  virtual void Initialize() = 0;
  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& level1, const std::string& level2) = 0;
};
