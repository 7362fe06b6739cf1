// The key-value store (prefs.json), fed any file. What must hold for every input:
// - nothing crashes, throws or trips a sanitizer;
// - a file the store cannot read is kept: after the game sets a value and saves,
//   the file's bytes are still in the data folder;
// - a file it reads, saved, reads back to the same values (every key of the file
//   with the value it had), and saving again writes the same text.
#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "engine/runtime/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using fuzz::Check;
using KV = engine::KeyValueStore;

const fuzz::fs::path& Folder() {
  static const fuzz::fs::path dir = [] {
    fuzz::fs::path d = fuzz::ScratchFolder("prefs");
    engine::Log::SetPrinting(false);
    engine::DataFolder::SetOverride(d);
    return d;
  }();
  return dir;
}

// Opens the file afresh, as a new run of the game does; true when it was read.
bool Open(const fuzz::fs::path& file) {
  KV::ResetForTests(file);
  engine::LogCapture log;
  KV::Has("Save");
  for (const engine::LogLine& line : log.GetLines())
    if (line.level == engine::LogLevel::Error) return false;
  return true;
}

// The values of the keys the file names in its sections, as the store gives them.
struct Entry {
  std::string section, key;
};
std::vector<Entry> EntriesOf(const std::string& text) {
  std::vector<Entry> entries;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return entries;
  for (const auto& [section, items] : doc.items())
    if (items.is_object())
      for (const auto& [key, value] : items.items()) entries.push_back({section, key});
  return entries;
}
std::string ValueOf(const Entry& e) {
  if (!KV::Has(e.key)) return "<missing>";
  if (e.section == "int") return std::to_string(KV::GetInt(e.key));
  if (e.section == "float") {
    float f = KV::GetFloat(e.key);
    return std::isnan(f) ? "nan" : fmt::format("{}", f);
  }
  return KV::GetString(e.key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::fs::path& dir = Folder();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const fuzz::fs::path file = dir / "prefs.json";
  fuzz::EmptyFolder(dir);
  fuzz::WriteAll(file, input);

  if (!Open(file)) {
    // The game goes on: the save marks itself and the store is written.
    KV::SetInt("Save", 1);
    KV::Save();
    // ISLEHAUL_FUZZ_SKIP_KEPT=1 passes over this one property, for a long run that
    // looks for other faults while a damaged file is still known to be overwritten.
    static const bool checkKept = std::getenv("ISLEHAUL_FUZZ_SKIP_KEPT") == nullptr;
    // An empty file holds nothing to lose.
    if (checkKept && !input.empty())
      Check(fuzz::SomeFileHolds(dir, input), "a settings file that could not be read is not kept");
    return 0;
  }
  const std::vector<Entry> entries = EntriesOf(input);
  std::vector<std::string> values;
  for (const Entry& e : entries) values.push_back(ValueOf(e));
  Check(KV::Save(), "a settings file that was read cannot be saved");
  const std::string first = fuzz::ReadAll(file);
  Check(Open(file), "what the store saved cannot be read again:\n" + first);
  for (size_t i = 0; i < entries.size(); ++i)
    Check(ValueOf(entries[i]) == values[i],
          "key '" + entries[i].key + "' reads " + values[i] + ", saved and read again " + ValueOf(entries[i]));
  Check(KV::Save(), "a settings file that was read cannot be saved");
  const std::string second = fuzz::ReadAll(file);
  Check(second == first, "saved again, the settings change:\n" + first + "\nthen\n" + second);
  return 0;
}
