#pragma once
// Reading JSON that comes from outside the program: saves, data assets, settings,
// scripts. Nesting is bounded when parsing, so nothing that walks the value later
// (copying, printing, converting) can run out of stack; numbers are range-checked
// before they become C++ numbers; values quoted in messages are short.
//
//   nlohmann::json doc;
//   std::string error;
//   if (!ParseJson(text, doc, error)) ...            // error: one short line
//   int level;
//   if (std::string p = ReadJsonWhole(doc["level"], level, 1, 5); !p.empty()) ...
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/runtime/LogText.h"

namespace engine {

// Far deeper than any file of ours (a save nests 4 levels, a script 3), far
// shallower than what a recursive walk can take.
inline constexpr int kJsonMaxDepth = 64;

// Parses `text` into `out`. On failure `out` is left as it was, `error` says in one
// short line what is wrong (bad syntax, a number too large, too deeply nested), and
// nothing is thrown.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth = kJsonMaxDepth);
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error, int maxDepth = kJsonMaxDepth);

// A value as a log line may quote it: a number, true, false or null as written, a
// string shortened and in quotes, a list or an object by its size. Never walks
// into nested values.
template <class J>
std::string DescribeJson(const J& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::string:
      return "\"" + ShortForLog(v.template get_ref<const std::string&>()) + "\"";
    case nlohmann::json::value_t::array:
      return fmt::format("a list of {} entries", v.size());
    case nlohmann::json::value_t::object:
      return fmt::format("an object of {} fields", v.size());
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
      return "no value";
    default:
      return v.dump();  // a number, true, false or null: short
  }
}

// Reads a whole number of type I within [low, high] (by default the range of I).
// Returns "" and sets `out`, or says what is wrong and leaves `out` alone:
// "expected a whole number, but is string", "... but is 2.5",
// "the whole number 99999999999 is out of range", "is 9, outside 1 to 5".
template <class I, class J>
std::string ReadJsonWhole(const J& v, I& out, int64_t low = std::numeric_limits<I>::min(),
                          int64_t high = std::numeric_limits<I>::max()) {
  static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>, "whole numbers only");
  static_assert(std::numeric_limits<I>::max() <= std::numeric_limits<int64_t>::max(), "up to 64-bit signed");
  if (!v.is_number()) return std::string("expected a whole number, but is ") + v.type_name();
  if (v.is_number_float()) return "expected a whole number, but is " + v.dump();
  bool fits = true;
  int64_t n = 0;
  if (v.is_number_unsigned()) {
    const uint64_t u = v.template get<uint64_t>();
    fits = u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (fits) n = static_cast<int64_t>(u);
  } else {
    n = v.template get<int64_t>();
  }
  if (!fits || n < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
      n > static_cast<int64_t>(std::numeric_limits<I>::max()))
    return "the whole number " + v.dump() + " is out of range";
  if (n < low || n > high) return fmt::format("is {}, outside {} to {}", n, low, high);
  out = static_cast<I>(n);
  return {};
}

// Reads a number (whole or not) that F can hold. Returns "" and sets `out`, or
// says what is wrong: "expected a number, but is string", "the number 1e+300 is
// out of range" (for a float).
template <class F, class J>
std::string ReadJsonDecimal(const J& v, F& out) {
  static_assert(std::is_floating_point_v<F>, "decimals only");
  if (!v.is_number()) return std::string("expected a number, but is ") + v.type_name();
  const double d = v.template get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
    return "the number " + v.dump() + " is out of range";
  out = static_cast<F>(d);
  return {};
}

}  // namespace engine
