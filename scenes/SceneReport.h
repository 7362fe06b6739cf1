#pragma once
// Pieces of the state dumps the scenes report.
#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"

namespace islehaul {

// Every listed currency by id: its amount and its cap.
inline nlohmann::ordered_json CurrenciesReport() {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (const CurrencyDB* db = CurrencyDB::Instance())
    for (const Currency* c : db->_currencys)
      if (c) j[c->ID()] = {{"amount", c->Amount()}, {"max", c->Max()}};
  return j;
}

// Where the log's counts start: the program's start, or the last ResetLogReport.
struct LogBaseline {
  long long warnings = 0;
  long long errors = 0;
};
inline LogBaseline& CurrentLogBaseline() {
  static LogBaseline baseline;
  return baseline;
}

// Warnings and errors written to the log since the program started, those of
// start-up (data assets read before any scene) included.
inline nlohmann::ordered_json LogReport() {
  const LogBaseline& b = CurrentLogBaseline();
  return {{"warnings", engine::Log::CountSinceStart(engine::LogLevel::Warning) - b.warnings},
          {"errors", engine::Log::CountSinceStart(engine::LogLevel::Error) - b.errors}};
}

// Counts from now on (tests playing several games in one process).
inline void ResetLogReport() {
  CurrentLogBaseline() = {engine::Log::CountSinceStart(engine::LogLevel::Warning),
                          engine::Log::CountSinceStart(engine::LogLevel::Error)};
}

}  // namespace islehaul
