/*
 * Works out where persistent data lives and turns file names into paths inside that folder. Path()
 * looks the location up on each call, taking the override when one is set and the environment's
 * default otherwise, so a new override applies from the next call on. File() checks the name
 * before it calls Path(), so a refused name creates no folder.
 */
#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // Reached when HOME is unset or empty: the home folder from the user database.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

std::filesystem::path DefaultFolder() {
  // Relative values are to be ignored, as the base-directory convention says.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "islehaul";
  std::filesystem::path home = HomeFolder();
  if (home.empty()) {
    Log::Warning("No home folder is known; keeping data in ./islehaul-data");
    return std::filesystem::absolute("islehaul-data");
  }
  return home / ".local" / "share" / "islehaul";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder = Override().empty() ? DefaultFolder() : Override();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Errorf("Could not create the data folder '{}': {}", folder.string(), ec.message());
  return folder;
}

std::filesystem::path DataFolder::File(std::string_view name) {
  std::filesystem::path relative(name);
  bool escapes = name.empty() || relative.is_absolute() || relative.has_root_path();
  // Checked part by part, so "a/../b" is refused though it would stay inside, while "a..b" passes.
  for (const auto& part : relative)
    if (part == "..") escapes = true;
  if (escapes) {
    Log::Errorf("Refused data file name '{}': it must be a relative path inside the data folder", name);
    return {};
  }
  return Path() / relative;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  // Made absolute now, so a later change of working directory does not move the folder.
  Override() = folder.empty() ? folder : std::filesystem::absolute(folder).lexically_normal();
}

bool DataFolder::HasOverride() { return !Override().empty(); }

}  // namespace engine
