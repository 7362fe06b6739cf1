/*
 * Looks currencies up by a linear scan over a list that loading rebuilds without its null entries.
 */
#include "game/wallet/CurrencyDB.h"

#include "engine/runtime/Log.h"
#include "game/core/TuningReader.h"

Currency* CurrencyDB::GetCurrencyByID(std::string_view id) const {
  for (Currency* c : _currencys)
    if (c && c->id == id) return c;
  engine::Log::Warningf("No scriptable ID : {}", id);
  return nullptr;
}

void from_json(const nlohmann::json& j, CurrencyDB& db) {
  TuningReader r(j, TuningReader::FileOf(db.GetPath()));
  std::vector<Currency*> list;
  // Read into a separate list, so a report names the entry's position as loaded even after earlier
  // nulls were dropped.
  r.Read<std::vector<Currency*>>("_currencys", list, {});
  db._currencys.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i])
      db._currencys.push_back(list[i]);
    else
      r.Report("_currencys[" + std::to_string(i) + "]", "is null; it is left out");
  }
}
