/*
 * Abstract interface for reporting the game start and named events; concrete subclasses supply
 * each call.
 */
#pragma once
// The publisher's analytics service.
#include <string>

class PublisherAnalyticsService {
 public:
  virtual ~PublisherAnalyticsService() = default;
  virtual void ReportGameStart() = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void HideDebugOverlay() = 0;
};
