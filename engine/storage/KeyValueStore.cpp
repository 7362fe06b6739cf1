/*
 * Keeps typed settings in one in-memory map and moves them to and from a JSON file. Getters,
 * setters and deletes go through Loaded(), which reads the file at the first access; after that
 * they work on memory alone until a save. Save() turns the map into text, has KeepPrevious secure
 * the file already on disk, then replaces it. Parse and Text are the two halves of the file format
 * and must change together. The `changed` flag decides whether SaveIfChanged has work to do.
 */
#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/runtime/JsonInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/LogText.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// The whole state of the store, one per process. `onDisk` lets KeepPrevious recognise its own last
// file without parsing it again.
struct Store {
  bool loaded = false;
  bool changed = false;        // something was set or deleted since the last save
  std::filesystem::path file;  // empty until first use, unless a test set one
  std::map<std::string, Value, std::less<>> values;
  std::string onDisk;  // the file's text as this process last read or wrote it
};

// Gives the state without reading the file; use Loaded() where the values are needed.
Store& State() {
  static Store store;
  return store;
}

// "prefs.json" becomes "prefs.backup.json" in the same folder, which lets KeepCopy use a hard
// link.
std::filesystem::path BackupOf(const std::filesystem::path& file) {
  std::filesystem::path backup = file;
  backup.replace_filename(file.stem().string() + ".backup" + file.extension().string());
  return backup;
}

// A decimal a float can hold: past its range the value would turn into infinity,
// which the file cannot hold again (it writes null, read back as not-a-number).
bool FitsFloat(const nlohmann::json& v) {
  return v.is_number() && std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// File layout: {"int": {key: n}, "float": {key: x}, "string": {key: "s"}}, so a
// whole-number decimal stays a decimal across a reload.
bool Parse(std::string_view text, std::map<std::string, Value, std::less<>>& out, std::string& error) {
  // `out` may be partly filled when this returns false, so callers pass a scratch map and drop it
  // on failure. The map holds one value per key: a key found in two sections keeps the one read
  // last, and since nlohmann sorts object keys, "string" wins over "int", and "int" over "float".
  nlohmann::json doc;
  if (!ParseJson(text, doc, error)) return false;
  if (!doc.is_object()) {
    error = "the top level is not an object";
    return false;
  }
  for (const auto& [section, entries] : doc.items()) {
    if (!entries.is_object()) {
      error = "section '" + ShortForLog(section) + "' is not an object";
      return false;
    }
    for (const auto& [key, v] : entries.items()) {
      std::string problem;
      if (section == "int") {
        int n = 0;
        problem = ReadJsonWhole(v, n);
        if (problem.empty()) out[key] = n;
      } else if (section == "float" && v.is_null()) {
        out[key] = std::numeric_limits<float>::quiet_NaN();  // how JSON writes a non-finite number
      } else if (section == "float") {
        float x = 0.0f;
        problem = ReadJsonDecimal(v, x);
        if (problem.empty()) out[key] = x;
      } else if (section == "string" && v.is_string()) {
        out[key] = v.get<std::string>();
      } else {
        // Entries of an unknown section end up here as well, so {"extra": {"a": 1}} is refused,
        // while an empty {"extra": {}} passes.
        problem = std::string("has the wrong type (") + v.type_name() + ")";
      }
      if (!problem.empty()) {
        error = "entry '" + ShortForLog(key) + "' in section '" + ShortForLog(section) + "' " + problem;
        return false;
      }
    }
  }
  return true;
}

// The three sections are written even when empty. Infinity is written as null, like not-a-number,
// and so comes back as not-a-number.
std::string Text(const std::map<std::string, Value, std::less<>>& values) {
  nlohmann::json doc = {
      {"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      doc["int"][key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      doc["float"][key] = *f;
    else
      doc["string"][key] = std::get<std::string>(value);
  }
  // With the default handler, dump throws on a string that is not valid UTF-8; `replace` writes a
  // substitute character so that one bad value cannot stop a save.
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads one file into `s.values`. A file that cannot be used is moved aside.
enum class FileOutcome { Read, Missing, Damaged };
// `s` changes only when the file parses whole, so a damaged file leaves no half-read values. A
// file that exists but cannot be opened counts as Damaged too. `then` completes the log line with
// what the caller does next.
FileOutcome ReadInto(Store& s, const std::filesystem::path& file, std::string_view then) {
  ReadResult read = ReadFile(file);
  if (read.status == ReadStatus::Missing) return FileOutcome::Missing;
  std::map<std::string, Value, std::less<>> values;
  std::string error = read.error;
  if (read && Parse(read.bytes, values, error)) {
    s.values = std::move(values);
    s.onDisk = std::move(read.bytes);
    return FileOutcome::Read;
  }
  std::string whyNotMoved;
  std::filesystem::path aside = MoveAside(file, whyNotMoved);
  const std::string kept = aside.empty() ? "it could not be moved aside (" + whyNotMoved + ")"
                                         : "it is kept as '" + aside.filename().string() + "'";
  Log::Errorf("Settings file '{}' could not be read ({}); {}; {}", file.string(), error, kept, then);
  return FileOutcome::Damaged;
}

// Reads the main file, and the backup only when the main one is damaged; a missing main file means
// starting empty, even if a backup exists.
Store& Loaded() {
  Store& s = State();
  if (s.loaded) return s;
  // Set before reading, so a failed load is not tried again, and logged again, at each access.
  s.loaded = true;
  if (s.file.empty()) s.file = DataFolder::File("prefs.json");
  if (s.file.empty()) return s;
  RemoveLeftoverTemporaries(s.file);
  RemoveLeftoverTemporaries(BackupOf(s.file));
  const std::filesystem::path backup = BackupOf(s.file);
  std::error_code ec;
  // Looked up before the main file is read, because the log line for a damaged main file already
  // says whether the backup will be tried.
  const bool hasBackup = std::filesystem::exists(backup, ec);
  const FileOutcome main =
      ReadInto(s, s.file, hasBackup ? "the backup is tried" : "there is no backup; starting with no settings");
  if (main != FileOutcome::Damaged || !hasBackup) return s;
  if (ReadInto(s, backup, "starting with no settings") == FileOutcome::Read) {
    Log::Warningf("Settings are read from the backup '{}'", backup.string());
    // Written out again as the main file at the next save.
    s.changed = true;
    // The text just read is the backup's, while `onDisk` stands for the main file.
    s.onDisk.clear();
  }
  return s;
}

// Before a save replaces the file: keep it as the backup if it reads back whole,
// else move it aside, since it is not ours to overwrite.
void KeepPrevious(Store& s) {
  // The file is read afresh because something else may have changed it since the load. An outside
  // edit that still parses becomes the backup, but its values are not merged: the save writes what
  // is in memory.
  ReadResult read = ReadFile(s.file);
  if (read.status == ReadStatus::Missing) return;
  std::string error = read.error;
  std::map<std::string, Value, std::less<>> values;
  const bool good = read && (read.bytes == s.onDisk || Parse(read.bytes, values, error));
  if (good) {
    // A backup that cannot be made is only warned about; the save goes ahead.
    if (WriteResult kept = KeepCopy(s.file, BackupOf(s.file)); !kept)
      Log::Warningf("The previous settings could not be kept as '{}': {}", BackupOf(s.file).string(), kept.error);
    return;
  }
  std::string whyNotMoved;
  std::filesystem::path aside = MoveAside(s.file, whyNotMoved);
  if (aside.empty())
    Log::Errorf("Settings file '{}' cannot be read back ({}) nor moved aside ({})", s.file.string(), error,
                whyNotMoved);
  else
    Log::Errorf("Settings file '{}' cannot be read back ({}); it is kept as '{}'", s.file.string(), error,
                aside.filename().string());
}

// No conversion between types: after SetInt("a", 1), GetFloat("a", 0.5f) gives 0.5. `F` is
// separate from `T` so that a string_view fallback becomes a string only when it is returned.
template <class T, class F>
T Get(std::string_view key, F fallback) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return T(fallback);
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return T(fallback);
}

// Marks the store changed even when the value is the same. An existing key takes the new value's
// type, so SetString over a whole number moves the key to the "string" section at the next save.
void Set(std::string_view key, Value value) {
  Store& s = Loaded();
  s.changed = true;
  auto it = s.values.find(key);
  if (it == s.values.end())
    s.values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

}  // namespace

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
int KeyValueStore::GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
float KeyValueStore::GetFloat(std::string_view key, float fallback) { return Get<float>(key, fallback); }
void KeyValueStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) {
  return Get<std::string>(key, fallback);
}

bool KeyValueStore::Has(std::string_view key) {
  Store& s = Loaded();
  return s.values.find(key) != s.values.end();
}

// Deleting an absent key does not mark the store changed, so it causes no write.
void KeyValueStore::Delete(std::string_view key) {
  Store& s = Loaded();
  if (auto it = s.values.find(key); it != s.values.end()) {
    s.values.erase(it);
    s.changed = true;
  }
}

void KeyValueStore::DeleteAll() {
  Store& s = Loaded();
  // Keeps an earlier unsaved change marked even if the map is empty by now: setting a key,
  // deleting it and then calling this still leads to a save.
  s.changed = s.changed || !s.values.empty();
  s.values.clear();
}

// Uses State() rather than Loaded(), so a run that touched no setting does not read the file just
// to find nothing to save.
bool KeyValueStore::SaveIfChanged() {
  Store& s = State();
  if (!s.loaded || !s.changed) return true;
  return Save();
}

bool KeyValueStore::Save() {
  Store& s = Loaded();
  if (s.file.empty()) {
    Log::Error("Settings were not saved: no settings file");
    return false;
  }
  std::string text = Text(s.values);
  // Must come before the write, which replaces the very file that is to be kept.
  KeepPrevious(s);
  // On failure `changed` stays true, so the next SaveIfChanged tries again; the write has logged
  // the reason.
  if (!WriteFileAtomic(s.file, text)) return false;
  s.onDisk = std::move(text);
  s.changed = false;
  return true;
}

// Asking for either path loads the store first, since the default path is worked out there.
std::filesystem::path KeyValueStore::FilePath() { return Loaded().file; }
std::filesystem::path KeyValueStore::BackupPath() { return BackupOf(Loaded().file); }

std::string KeyValueStore::ToText() { return Text(Loaded().values); }

// Parses into a scratch map, so the live settings are not touched. `whyNot` is written only on
// failure.
bool KeyValueStore::CheckText(std::string_view text, std::string* whyNot) {
  std::map<std::string, Value, std::less<>> values;
  std::string error;
  const bool ok = Parse(text, values, error);
  if (!ok && whyNot) *whyNot = error;
  return ok;
}

// Unsaved changes are dropped, not written. With `loaded` cleared, the next access goes through
// the full load again, backup handling included.
void KeyValueStore::ResetForTests(const std::filesystem::path& file) {
  Store& s = State();
  s.loaded = false;
  s.changed = false;
  s.values.clear();
  s.onDisk.clear();
  s.file = file;
}

}  // namespace engine
