#pragma once
// The progression analytics service: how far the player has come (levels completed).
#include <string>

class ProgressionAnalyticsService {
 public:
  enum class ProgressionStatus { Start, Complete, Fail };
  virtual ~ProgressionAnalyticsService() = default;
  virtual void Initialize() = 0;
  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& level1, const std::string& level2) = 0;
};
