#pragma once
// The rules of a running game that hold at every moment of play, whatever the
// player (or the bot) does, and the part of a game that must come back when it
// is started again from what it saved.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace islehaul::soak {

class Invariants {
 public:
  // Checks the active scene; every broken rule is one line in the result.
  std::vector<std::string> Check();
  // Most scene objects seen at once, over all checks.
  size_t GetPeakObjects() const { return peakObjects_; }

  // What a start from the save must restore, for the active scene.
  static nlohmann::ordered_json Persisted();

  // A scene holding more objects than this is leaking them.
  static constexpr size_t kObjectLimit = 20000;

 private:
  size_t peakObjects_ = 0;
};

}  // namespace islehaul::soak
