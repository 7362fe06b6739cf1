#include "game/core/JournalAttribution.h"

#include "engine/scene/SceneObject.h"
#include "game/core/AnalyticsJournal.h"

void JournalAttribution::Start(const Config& config, engine::SceneObject& host) {
  started_ = true;
  // The app token stays out of the journal: it is a secret of the build.
  AnalyticsJournal::Append("attribution", "start",
                           {{"environment", config.environment},
                            {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                            {"logLevel", config.logLevel},
                            {"sendInBackground", config.sendInBackground},
                            {"agent", host.GetName()}});
}
