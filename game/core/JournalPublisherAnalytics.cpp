/*
 * Turns each publisher call into one journal entry under "publisher"; LogEvent passes the caller's
 * name on as the entry's name.
 */
#include "game/core/JournalPublisherAnalytics.h"

#include "game/core/AnalyticsJournal.h"

void JournalPublisherAnalytics::ReportGameStart() { AnalyticsJournal::Append("publisher", "gameStart"); }
void JournalPublisherAnalytics::LogEvent(const std::string& name) { AnalyticsJournal::Append("publisher", name); }
void JournalPublisherAnalytics::HideDebugOverlay() { AnalyticsJournal::Append("publisher", "hideDebugOverlay"); }
