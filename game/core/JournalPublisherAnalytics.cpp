#include "game/core/JournalPublisher.h"

#include "game/core/AnalyticsJournal.h"

void JournalPublisher::ReportGameStart() { AnalyticsJournal::Append("publisher", "gameStart"); }
void JournalPublisher::LogEvent(const std::string& name) { AnalyticsJournal::Append("publisher", name); }
void JournalPublisher::HideDebugOverlay() { AnalyticsJournal::Append("publisher", "hideDebugOverlay"); }
