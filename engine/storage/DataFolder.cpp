#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

std::filesystem::path DataFolder::Location() { return Override().empty() ? DefaultFolder() : Override(); }

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder = Location();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Every file the game keeps asks for the folder: one line says it, not one per file.
  static std::filesystem::path reported;
  if (ec && folder != reported)
    Log::Warningf("Could not create the data folder '{}': {}", folder.string(), ec.message());
  reported = ec ? folder : std::filesystem::path();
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

std::string DataFolder::WriteProblem() {
  std::filesystem::path folder = Location();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.message();
  // The reason is read right after the failing call, before anything else can change it.
  const std::string probe = (folder / ".write-check").string();
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  std::string problem;
  errno = 0;
  // A full disk may let the file be made and refuse only its bytes.
  if (::write(fd, "ok", 2) != 2 || ::fsync(fd) != 0) problem = errno ? std::strerror(errno) : "short write";
  if (::close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
  ::unlink(probe.c_str());
  return problem;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  // Made absolute now, so a later change of working directory does not move the folder.
  Override() = folder.empty() ? folder : std::filesystem::absolute(folder).lexically_normal();
}

bool DataFolder::HasOverride() { return !Override().empty(); }

}  // namespace engine
