#pragma once
// Pieces of the state dumps the scenes report.
#include <nlohmann/json.hpp>

#include "game/core/Currency.h"
#include "game/core/CurrencyDB.h"

namespace islehaul {

// Every listed currency by id: its amount and its cap.
inline nlohmann::ordered_json CurrenciesReport() {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (const CurrencyDB* db = CurrencyDB::Instance())
    for (const Currency* c : db->_currencys)
      if (c) j[c->ID()] = {{"amount", c->Amount()}, {"max", c->Max()}};
  return j;
}

}  // namespace islehaul
