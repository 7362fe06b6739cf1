#pragma once
// Named sections of a JSON summary of the running game, for --dump-state and tests.
// Systems add a section when they start and remove it when they go. Each App keeps
// the sections of its own run (App makes them current while it lives), so a report
// never shows what an earlier App's scenes left.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class StateReport {
 public:
  using Section = std::function<nlohmann::ordered_json()>;
  struct State {
    std::vector<std::pair<std::string, Section>> sections;
  };
  // Makes `state` the current sections (null: the process's own, outside any App) and
  // returns the one before.
  static State* Use(State* state);

  static void Set(const std::string& name, Section section);
  static void Remove(const std::string& name);
  // Every section, in the order they were first set.
  static nlohmann::ordered_json Collect();
};

}  // namespace engine
