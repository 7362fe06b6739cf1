#pragma once
// Where the default analytics services report: one JSON line per call (service,
// event, parameters, game time) appended to "analytics.jsonl" in the data folder,
// so a person can read what the game would send.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

class AnalyticsJournal {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Appends one line; a file that cannot be written is reported once per run.
  static void Append(const std::string& service, const std::string& event,
                     const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());
  static std::filesystem::path FilePath();
  // Tests: report a failing file again.
  static void ResetForTests();
};
