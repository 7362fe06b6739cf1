#pragma once
// Every currency of the game, found by id.
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "game/core/ScriptableSingleton.h"
#include "game/wallet/Currency.h"

class CurrencyDB : public ScriptableSingleton<CurrencyDB> {
 public:
  static constexpr std::string_view kAssetType = "CurrencyDB";

  std::vector<Currency*> _currencys;

  // First currency in list order with this exact id; null and a warning otherwise.
  Currency* GetCurrencyByID(std::string_view id) const;
};

void from_json(const nlohmann::json& j, CurrencyDB& db);
