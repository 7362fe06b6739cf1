#pragma once
// Reading a save's fields: every key, every type, every range, each failure one
// line that names the key ("\"food.amount\" is 40, outside 0 to 30"). Shared by the
// truck save and the modes' saves; a failure throws SaveFields::Error, which the
// reader catches around the whole record.
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/JsonInput.h"

namespace SaveFields {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline std::string Name(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

inline const nlohmann::json& Need(const nlohmann::json& j, const char* key, const std::string& where) {
  if (!j.is_object()) throw Error("\"" + where + "\" must be an object");
  auto it = j.find(key);
  if (it == j.end()) throw Error("\"" + Name(where, key) + "\" is missing");
  return *it;
}

inline const nlohmann::json& NeedObject(const nlohmann::json& j, const char* key, const std::string& where) {
  const nlohmann::json& v = Need(j, key, where);
  if (!v.is_object()) throw Error("\"" + Name(where, key) + "\" must be an object, but is " + engine::DescribeJson(v));
  return v;
}

inline int NeedInt(const nlohmann::json& j, const char* key, const std::string& where, int low = 0,
                   int high = std::numeric_limits<int>::max()) {
  int n = 0;
  if (std::string problem = engine::ReadJsonWhole(Need(j, key, where), n, low, high); !problem.empty())
    throw Error("\"" + Name(where, key) + "\" " + problem);
  return n;
}

inline const nlohmann::json& NeedList(const nlohmann::json& j, const char* key, const std::string& where) {
  const nlohmann::json& v = Need(j, key, where);
  if (!v.is_array()) throw Error("\"" + Name(where, key) + "\" must be a list, but is " + engine::DescribeJson(v));
  return v;
}

inline std::vector<bool> NeedBools(const nlohmann::json& j, const char* key, const std::string& where) {
  const nlohmann::json& v = NeedList(j, key, where);
  const std::string name = Name(where, key);
  std::vector<bool> out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_boolean())
      throw Error("\"" + name + "[" + std::to_string(i) + "]\" must be true or false, but is " +
                  engine::DescribeJson(v[i]));
    out.push_back(v[i].get<bool>());
  }
  return out;
}

// Parses a whole save text into an object, or says why not ("it is ...").
inline bool ParseObject(std::string_view text, nlohmann::json& out, std::string& whyNot) {
  std::string error;
  if (!engine::ParseJson(text, out, error)) {
    whyNot = "it is " + error;
    return false;
  }
  if (!out.is_object()) {
    whyNot = "it is not a JSON object";
    return false;
  }
  return true;
}

}  // namespace SaveFields
