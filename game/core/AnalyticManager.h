#pragma once
// Starts the four analytics and attribution services and turns a land purchase
// into an event for each. Survives scene loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/AttributionService.h"
#include "game/core/MonoSingleton.h"
#include "game/core/ProgressionAnalyticsService.h"
#include "game/core/PublisherAnalyticsService.h"
#include "game/core/SocialService.h"

class AnalyticManager : public engine::ComponentOf<AnalyticManager, MonoSingleton<AnalyticManager>> {
 public:
  struct Services {
    std::shared_ptr<AttributionService> attribution;
    std::shared_ptr<ProgressionAnalyticsService> progression;
    std::shared_ptr<SocialService> social;
    std::shared_ptr<PublisherAnalyticsService> publisher;
  };
  using ServiceFactory = std::function<Services()>;
  // Chooses the services the next AnalyticManager starts (null: the journal ones).
  static void SetServiceFactory(ServiceFactory factory);
  static Services DefaultServices();
  // The build's attribution app token (configured at build time).
  static std::string_view AppToken();

  void OnUnlock(const std::string& type, int level);
  void LogAchievedLevelEvent(const std::string& upgradeType, int level);

  const Services& GetServices() const { return services_; }

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnAppPause(bool paused) override;

 private:
  Services services_;
};
