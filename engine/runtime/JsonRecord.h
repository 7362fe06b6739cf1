#pragma once
// Plain records to and from JSON text, fields in declaration order.
//
//   struct TruckData { int speedLevel = 0; std::vector<int> workers; };
//   ENGINE_JSON_RECORD(TruckData, speedLevel, workers)
//
// Reading is lenient the way saved files need: a missing field keeps the record's
// default, unknown fields are ignored; a field of the wrong type is an error.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/runtime/JsonInput.h"

#define ENGINE_JSON_RECORD(Type, ...)                                                       \
  template <class BasicJson>                                                                \
  void to_json(BasicJson& nlohmann_json_j, const Type& nlohmann_json_t) {                   \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
  }                                                                                         \
  template <class BasicJson>                                                                \
  void from_json(const BasicJson& nlohmann_json_j, Type& nlohmann_json_t) {                 \
    const Type nlohmann_json_default_obj{};                                                 \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
  }

namespace engine {

// JSON text of a record; indent < 0 writes one line.
template <class T>
std::string ToJson(const T& record, int indent = -1) {
  nlohmann::ordered_json j = record;
  return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Reads a record from JSON text. On failure `out` is left as it was and `error`
// (if given) says what is wrong in one line.
template <class T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
  nlohmann::ordered_json j;
  std::string parseError;
  if (!ParseJson(text, j, parseError)) {
    if (error) *error = parseError;
    return false;
  }
  try {
    if (!j.is_object()) {
      if (error) *error = "expected a JSON object";
      return false;
    }
    T parsed = j.template get<T>();
    out = std::move(parsed);
    return true;
  } catch (const nlohmann::json::exception& e) {
    if (error) {
      *error = ShortErrorText(e);
    }
    return false;
  }
}

}  // namespace engine
