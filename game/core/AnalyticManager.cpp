/*
 * Picks four services, starts them once and later passes app pauses and reached levels on to them.
 * The set comes from a replaceable factory that OnCreate reads, so SetServiceFactory must run
 * before the component is created. Only the object that Instance() returns fills services_; the
 * later callbacks test a pointer first and do nothing on a duplicate. Attribution is only started
 * here, while the other three also receive each level event.
 */
#include "game/core/AnalyticManager.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/JournalAttribution.h"
#include "game/core/JournalProgressionAnalytics.h"
#include "game/core/JournalPublisherAnalytics.h"
#include "game/core/JournalSocial.h"

#ifndef ISLEHAUL_ATTRIBUTION_TOKEN
#error "ISLEHAUL_ATTRIBUTION_TOKEN is set by the build (a CMake cache variable)"
#endif

namespace {
// Held inside a function so that it is built on first use: a static initialiser in another file
// can set the factory without depending on initialisation order.
AnalyticManager::ServiceFactory& Factory() {
  static AnalyticManager::ServiceFactory factory;
  return factory;
}
}  // namespace

void AnalyticManager::SetServiceFactory(ServiceFactory factory) { Factory() = std::move(factory); }

AnalyticManager::Services AnalyticManager::DefaultServices() {
  return Services{std::make_shared<JournalAttribution>(), std::make_shared<JournalProgressionAnalytics>(),
                  std::make_shared<JournalSocial>(), std::make_shared<JournalPublisherAnalytics>()};
}

std::string_view AnalyticManager::AppToken() { return ISLEHAUL_ATTRIBUTION_TOKEN; }

void AnalyticManager::OnCreate() {
  MonoSingleton<AnalyticManager>::OnCreate();
  if (Instance() != this) return;  // a duplicate starts nothing twice
  services_ = Factory() ? Factory()() : DefaultServices();
  Services defaults = DefaultServices();
  // A factory may leave members null. Each gap gets the journal service, which lets the rest of
  // this method use all four without testing them.
  if (!services_.attribution) services_.attribution = defaults.attribution;
  if (!services_.progression) services_.progression = defaults.progression;
  if (!services_.social) services_.social = defaults.social;
  if (!services_.publisher) services_.publisher = defaults.publisher;

  AttributionService::Config config;
  config.appToken = std::string(AppToken());
  config.environment = "production";
  config.allowSuppressLogLevel = true;
  config.logLevel = "info";
  config.sendInBackground = true;
  engine::SceneObject& agent = engine::SceneObject::Create("AttributionAgent");
  engine::KeepAcrossLoads(agent);
  services_.attribution->Start(config, agent);
  engine::Log::Info("Attribution SDK initialised");

  engine::KeepAcrossLoads(GetSceneObject());
  services_.progression->Initialize();

  SocialService& social = *services_.social;
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    // The callback may run after the services are gone, so it holds a weak pointer; a shared one,
    // stored by the service itself, would keep it alive for good.
    std::weak_ptr<SocialService> weak = services_.social;
    social.Init(
        [weak] {
          auto s = weak.lock();
          if (!s) return;
          if (!s->IsInitialized()) {
            engine::Log::Error("Social SDK failed to initialise");
            return;
          }
          s->ActivateApp();
          s->LogAppEvent("game_started");
        },
        [](bool shown) { engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); });
  }
  services_.publisher->ReportGameStart();
}

void AnalyticManager::OnFirstActive() {
  if (services_.publisher) services_.publisher->HideDebugOverlay();
}

void AnalyticManager::OnAppPause(bool paused) {
  if (services_.social) services_.social->SetShown(!paused);
}

void AnalyticManager::OnUnlock(const std::string& type, int level) { LogAchievedLevelEvent(type, level); }

void AnalyticManager::LogAchievedLevelEvent(const std::string& upgradeType, int level) {
  if (!services_.social) return;  // a duplicate that never started
  services_.social->LogAppEvent(upgradeType, std::nullopt, {{"fb_level", level}});
  // For type "Land" and level 3 the publisher gets the single name "Land_3", while the social
  // service gets "Land" with the level as a parameter and progression gets "Land" and "3".
  std::string name = upgradeType + "_" + std::to_string(level);
  services_.publisher->LogEvent(name);
  services_.progression->AddProgressionEvent(ProgressionAnalyticsService::ProgressionStatus::Complete, upgradeType,
                                             std::to_string(level));
  engine::Log::Infof("Analytics event {} : complete", name);
}
