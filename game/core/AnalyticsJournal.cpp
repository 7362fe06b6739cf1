/*
 * Builds one JSON object per call and appends it to a file. A failed write loses that record
 * without telling the caller; g_reported, the only state kept between calls, limits the warning to
 * the first failure.
 */
#include "game/core/AnalyticsJournal.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

namespace {
bool g_reported = false;
}

std::filesystem::path AnalyticsJournal::FilePath() { return engine::DataFolder::File(kFileName); }

void AnalyticsJournal::Append(const std::string& service, const std::string& event,
                              const nlohmann::ordered_json& parameters) {
  nlohmann::ordered_json line;
  line["service"] = service;
  line["event"] = event;
  line["parameters"] = parameters;
  line["time"] = engine::Time::GetTimeAsDouble();
  // An empty path skips the disk and counts as a failed write. The replace handler substitutes
  // invalid UTF-8 in names or parameters, where the default one would throw out of the analytics
  // call.
  std::filesystem::path path = FilePath();
  // Written in one call and checked, so a full disk is told, not found later as an
  // empty or half-written file.
  engine::WriteResult wrote =
      path.empty() ? engine::WriteResult{false, "no file name in the data folder"}
                   : engine::AppendToFile(
                         path, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n');
  if (!wrote && !g_reported) {
    g_reported = true;
    engine::Log::Warningf("Analytics journal '{}' cannot be written ({}); analytics calls are not recorded",
                          path.string(), wrote.error);
  }
}

void AnalyticsJournal::ResetForTests() { g_reported = false; }
