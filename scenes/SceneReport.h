#pragma once
// Pieces of the state dumps the scenes report.
#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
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

// Warnings and errors written to the log while the running App ran: since the
// program started for the program's own App (start-up included: data assets read
// and a window opened before any scene), since its start for any later one.
inline nlohmann::ordered_json LogReport() {
  if (!engine::App::HasCurrent())
    return {{"warnings", engine::Log::CountSinceStart(engine::LogLevel::Warning)},
            {"errors", engine::Log::CountSinceStart(engine::LogLevel::Error)}};
  const engine::App& app = engine::App::Current();
  return {{"warnings", app.LogCount(engine::LogLevel::Warning)}, {"errors", app.LogCount(engine::LogLevel::Error)}};
}

}  // namespace islehaul
