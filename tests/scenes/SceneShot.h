#pragma once
// Runs the game in a window (under Xvfb) until `at` seconds of game time and
// returns the PNG it wrote. Everything lives in a folder of the test program's own
// (named by its process id) and each run gets a fresh data folder, so parallel runs
// and the player's own saves never meet a test.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace scene_shot {

// The program's folder for pictures and data folders. Removed at exit when every
// test passed; kept, and named on stderr, when one failed, so its pictures can be seen.
inline const std::filesystem::path& ShotFolder() {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("islehaul-shots-" + std::to_string(::getpid()));
    ~Folder() {
      std::error_code ec;
      if (::testing::UnitTest::GetInstance()->Passed())
        std::filesystem::remove_all(path, ec);
      else
        std::fprintf(stderr, "The pictures of this run are kept in %s\n", path.c_str());
    }
  };
  static Folder folder;
  return folder.path;
}

inline std::filesystem::path Fresh(const std::string& name) {
  const auto p = ShotFolder() / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(ShotFolder());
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

// One pixel of a screenshot, with the image's size; images are stored top row first.
struct Pixel {
  int x, y, w, h;
  int r, g, b;
};

// Calls `visit` with every pixel of the PNG at `path`, row by row; false when the
// file cannot be read (and `visit` is never called).
template <class Visit>
bool ForEachPixel(const std::string& path, Visit&& visit) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!px) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = px + 3 * (y * w + x);
      visit(Pixel{x, y, w, h, p[0], p[1], p[2]});
    }
  stbi_image_free(px);
  return true;
}

}  // namespace scene_shot
