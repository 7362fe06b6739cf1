/*
 * Keeps named callbacks in a list and runs them on demand to build one JSON object. Setting,
 * removing and collecting work on the list last made current, or on a process-wide fallback when
 * that is null.
 */
#include "engine/runtime/StateReport.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
StateReport::State* g_current = nullptr;
std::vector<std::pair<std::string, StateReport::Section>>& Sections() {
  static StateReport::State outside;  // sections set while no App runs
  return (g_current ? *g_current : outside).sections;
}
}  // namespace

StateReport::State* StateReport::Use(State* state) {
  State* before = g_current;
  g_current = state;
  return before;
}

void StateReport::Set(const std::string& name, Section section) {
  auto& s = Sections();
  // Names stay unique: setting one again swaps its callback but keeps its place in the report.
  for (auto& [n, f] : s)
    if (n == name) {
      f = std::move(section);
      return;
    }
  s.emplace_back(name, std::move(section));
}

void StateReport::Remove(const std::string& name) {
  auto& s = Sections();
  s.erase(std::remove_if(s.begin(), s.end(), [&](const auto& p) { return p.first == name; }), s.end());
}

nlohmann::ordered_json StateReport::Collect() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Copy: a section may add or remove sections while it runs.
  auto sections = Sections();
  // A section removed during this pass still runs from the copy; one added waits for the next
  // call.
  for (auto& [name, f] : sections) out[name] = f();
  return out;
}

}  // namespace engine
