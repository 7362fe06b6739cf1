#pragma once
// The ids of the currencies the code names itself (the assets carry the same ids).
// An id is resolved to its Currency once, by CurrencyDB (the first in list order
// with that id); the parts that pass goods along hold the Currency from then on.
namespace currency_ids {
inline constexpr const char* Coin = "coin";
inline constexpr const char* Wood = "wood_currency";
inline constexpr const char* Rock = "rock_currency";
}  // namespace currency_ids
