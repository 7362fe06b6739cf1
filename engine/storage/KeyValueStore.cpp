#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/runtime/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  bool loaded = false;
  bool changed = false;        // something was set or deleted since the last save
  std::filesystem::path file;  // empty until first use, unless a test set one
  std::map<std::string, Value, std::less<>> values;
};

Store& State() {
  static Store store;
  return store;
}

bool FitsInt(const nlohmann::json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  int64_t n = v.get<int64_t>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// A decimal a float can hold: past its range the value would turn into infinity,
// which the file cannot hold again (it writes null, read back as not-a-number).
bool FitsFloat(const nlohmann::json& v) {
  return v.is_number() && std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// File layout: {"int": {key: n}, "float": {key: x}, "string": {key: "s"}}, so a
// whole-number decimal stays a decimal across a reload.
bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's text after its "[json.exception...]" tag says where it broke.
    std::string_view what = e.what();
    size_t tag = what.find("] ");
    error = "not valid JSON: " + std::string(tag == std::string_view::npos ? what : what.substr(tag + 2));
    return false;
  }
  if (!doc.is_object()) {
    error = "the top level is not an object";
    return false;
  }
  for (const auto& [section, entries] : doc.items()) {
    if (!entries.is_object()) {
      error = "section '" + section + "' is not an object";
      return false;
    }
    for (const auto& [key, v] : entries.items()) {
      if (section == "int" && FitsInt(v)) {
        out[key] = v.get<int>();
      } else if (section == "float" && FitsFloat(v)) {
        out[key] = v.get<float>();
      } else if (section == "float" && v.is_null()) {
        out[key] = std::numeric_limits<float>::quiet_NaN();  // how JSON writes a non-finite number
      } else if (section == "string" && v.is_string()) {
        out[key] = v.get<std::string>();
      } else {
        error = "entry '" + key + "' in section '" + section + "' has the wrong type";
        return false;
      }
    }
  }
  return true;
}

Store& Loaded() {
  Store& s = State();
  if (s.loaded) return s;
  s.loaded = true;
  if (s.file.empty()) s.file = DataFolder::File("prefs.json");
  ReadResult read = ReadFile(s.file);
  if (read.status == ReadStatus::Missing) return s;
  std::map<std::string, Value, std::less<>> values;
  std::string error = read.error;
  if (read && Parse(read.bytes, values, error)) {
    s.values = std::move(values);
  } else {
    // Left on disk as it is until the next Save, so nothing is lost by reading it.
    Log::Errorf("Settings file '{}' could not be read ({}); starting with no settings", s.file.string(), error);
  }
  return s;
}

template <class T, class F>
T Get(std::string_view key, F fallback) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return T(fallback);
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return T(fallback);
}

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

void KeyValueStore::Delete(std::string_view key) {
  Store& s = Loaded();
  if (auto it = s.values.find(key); it != s.values.end()) {
    s.values.erase(it);
    s.changed = true;
  }
}

void KeyValueStore::DeleteAll() {
  Store& s = Loaded();
  s.changed = s.changed || !s.values.empty();
  s.values.clear();
}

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
  nlohmann::json doc = {
      {"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
  for (const auto& [key, value] : s.values) {
    if (const int* i = std::get_if<int>(&value))
      doc["int"][key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      doc["float"][key] = *f;
    else
      doc["string"][key] = std::get<std::string>(value);
  }
  bool ok =
      static_cast<bool>(WriteFileAtomic(s.file, doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace)));
  if (ok) s.changed = false;
  return ok;
}

std::filesystem::path KeyValueStore::FilePath() { return Loaded().file; }

void KeyValueStore::ResetForTests(const std::filesystem::path& file) {
  Store& s = State();
  s.loaded = false;
  s.changed = false;
  s.values.clear();
  s.file = file;
}

}  // namespace engine
