#pragma once
// The persistent data folder: $XDG_DATA_HOME/islehaul, else ~/.local/share/islehaul,
// unless an override is set (the front end's --data-dir).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  // The folder, created if missing (a failure to create it is logged, once per folder).
  static std::filesystem::path Path();
  // The folder, as it stands (not created).
  static std::filesystem::path Location();
  // A file inside the folder. A name that would leave it (absolute, "..", empty)
  // is refused with a log line and gives an empty path.
  static std::filesystem::path File(std::string_view name);

  // Why a file cannot be kept in the folder: empty when one can be created, written
  // and synced there; else the system's own reason ("Permission denied", "Read-only
  // file system", "No space left on device"). Leaves nothing behind.
  static std::string WriteProblem();

  // Replaces the default location; an empty path restores it.
  static void SetOverride(const std::filesystem::path& folder);
  static bool HasOverride();
};

}  // namespace engine
