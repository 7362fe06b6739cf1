/*
 * Appends each analytics call to the journal file as one line of JSON, opening and closing the
 * file every time so that no handle is shared between services.
 */
#include "game/core/AnalyticsJournal.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/storage/DataFolder.h"

namespace {
// Shared by all services, so the first failure silences the warning for the rest.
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
  std::filesystem::path path = FilePath();
  // Append mode keeps earlier lines, and binary mode keeps '\n' a single byte on every platform.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << line.dump() << '\n';
  if (!out && !g_reported) {
    g_reported = true;
    engine::Log::Warningf("Analytics journal '{}' cannot be written ({}); analytics calls are not recorded",
                          path.string(), std::strerror(errno));
  }
}

void AnalyticsJournal::ResetForTests() { g_reported = false; }
