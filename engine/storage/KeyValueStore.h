#pragma once
// Small persistent settings by key: whole numbers, decimals and strings, each key
// holding one type. Values are live at once; Save() writes them to a JSON file in
// the data folder ("prefs.json"), which is read on first access.
//
// Kept the way the save is: written through a temporary file, the previous file
// kept as "prefs.backup.json" when it reads back whole, and a file that cannot be
// read moved aside as "prefs.damaged-<time>.json" (never overwritten), the backup
// then read in its place.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  // Getters give `fallback` when the key is absent or holds another type.
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static void SetString(std::string_view key, std::string value);
  static std::string GetString(std::string_view key, std::string_view fallback = "");

  static bool Has(std::string_view key);
  static void Delete(std::string_view key);
  static void DeleteAll();

  // Writes every value (atomically). False, with a log line, on failure.
  static bool Save();
  // Saves only when something changed since the last save (the frame loop calls
  // it when the application pauses or quits, so nothing set is lost).
  static bool SaveIfChanged();
  // The file the store reads and writes, and its backup.
  static std::filesystem::path FilePath();
  static std::filesystem::path BackupPath();

  // The file text of the values in memory (what Save writes).
  static std::string ToText();
  // Whether `text` reads as a settings file; if not, `whyNot` says why in one line.
  static bool CheckText(std::string_view text, std::string* whyNot = nullptr);

  // Forgets the values in memory; the next access reads `file` (empty: the data
  // folder's prefs.json, looked up again).
  static void ResetForTests(const std::filesystem::path& file = {});
};

}  // namespace engine
