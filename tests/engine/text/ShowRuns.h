#pragma once
// Colour runs as one readable string, so a failing comparison shows what differs.
#include <string>
#include <vector>

#include "engine/text/ColorRuns.h"

inline std::string Show(const std::vector<engine::ColorRun>& runs) {
  std::string s;
  for (const engine::ColorRun& r : runs)
    s += "[" + r.text + " " + std::to_string(r.color.r) + "," + std::to_string(r.color.g) + "," +
         std::to_string(r.color.b) + "," + std::to_string(r.color.a) + "]";
  return s;
}
