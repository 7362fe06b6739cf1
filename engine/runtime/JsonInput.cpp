#include "engine/runtime/JsonInput.h"

#include <new>

namespace engine {

namespace {

struct TooDeep {};

template <class J>
bool Parse(std::string_view text, J& out, std::string& error, int maxDepth) {
  // The parser builds the value with its own stack; only what comes after it
  // recurses, so refusing deep nesting here keeps every later walk safe.
  auto guard = [maxDepth](int depth, typename J::parse_event_t event, J&) {
    if ((event == J::parse_event_t::object_start || event == J::parse_event_t::array_start) && depth >= maxDepth)
      throw TooDeep{};
    return true;
  };
  try {
    J parsed = J::parse(text.begin(), text.end(), guard);
    out = std::move(parsed);
    return true;
  } catch (const TooDeep&) {
    error = fmt::format("not valid JSON: nested more than {} levels deep", maxDepth);
  } catch (const nlohmann::json::exception& e) {
    error = "not valid JSON: " + ShortErrorText(e);
  } catch (const std::bad_alloc&) {
    error = fmt::format("too large to read ({} bytes)", text.size());
  }
  return false;
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
  return Parse(text, out, error, maxDepth);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error, int maxDepth) {
  return Parse(text, out, error, maxDepth);
}

}  // namespace engine
