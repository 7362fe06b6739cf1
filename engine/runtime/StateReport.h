#pragma once
// Named sections of a JSON summary of the running game, for --dump-state and tests.
// Systems add a section when they start and remove it when they go.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class StateReport {
 public:
  using Section = std::function<nlohmann::ordered_json()>;
  static void Set(const std::string& name, Section section);
  static void Remove(const std::string& name);
  // Every section, in the order they were first set.
  static nlohmann::ordered_json Collect();
};

}  // namespace engine
