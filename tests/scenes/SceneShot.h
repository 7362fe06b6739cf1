#pragma once
// Runs the game in a window (under Xvfb) until `at` seconds of game time and
// returns the PNG it wrote. Names carry the process id and each run gets a fresh
// data folder, so parallel runs and the player's own saves never meet a test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace scene_shot {

inline std::filesystem::path Fresh(const std::string& name) {
  const auto p = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(p);
  return p;
}

// `args` are the game's own options (scene, --bot, --data-dir); without a
// --data-dir the run gets a new, empty one.
inline std::string Shoot(const std::string& name, const std::string& args, float at) {
  const std::string path = Fresh(name).string();
  std::string data;
  if (args.find("--data-dir") == std::string::npos) data = Fresh(name + "-data").string();
  const std::string cmd = std::string(ISLEHAUL_BIN) + " " + args + (data.empty() ? "" : " --data-dir " + data) +
                          " --screenshot " + path + " --at " + std::to_string(at) + " > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  if (!data.empty()) std::filesystem::remove_all(data);
  return path;
}

}  // namespace scene_shot
