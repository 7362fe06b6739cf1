#pragma once
// The four games the program carries, in the order the mode menu shows them, and
// which one the player was in last: the loading screen goes there at the next start.
// The last one is kept in the key-value store ("LastMode"), written at once and
// atomically; a value that names no mode reads as the truck game.
#include <string>
#include <string_view>
#include <vector>

class GameModes {
 public:
  struct Mode {
    std::string scene;  // the scene it plays in
    std::string title;  // as the mode card shows it
    std::string pitch;  // one line under the title
  };

  static constexpr std::string_view kLastModeKey = "LastMode";
  static constexpr std::string_view kDefaultScene = "WoodCollect";

  static const std::vector<Mode>& All();
  // The mode played in `scene`, or null for a scene that is none (the loading screen).
  static const Mode* Find(std::string_view scene);

  // The scene of the mode played last; the truck game when none was kept (or the
  // kept name is not a mode).
  static std::string GetLastPlayed();
  // Keeps `scene` as the last one played when it is a mode; other scenes are ignored.
  // Writes the store only when the value changes.
  static void SetLastPlayed(std::string_view scene);
};
