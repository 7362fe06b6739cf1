/*
 * Holds one set of player settings in memory and moves it between a JSON file and its listeners.
 * The setters edit a copy of the current values and pass it through Set to Apply, which clamps,
 * compares, stores and then signals; Load ends in Apply too, but without marking a change. The
 * changed_ flag tells SaveIfChanged whether the file is behind, and a successful Save clears it.
 */
#include "game/core/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::unique_ptr<GameSettings>& Slot() {
  static std::unique_ptr<GameSettings> settings;
  return settings;
}

// Non-finite input becomes 0, since clamp would let NaN through and NaN never compares equal,
// which would defeat the equality test in Apply.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

GameSettings::Values Held(GameSettings::Values v) {
  v.effectsVolume = Unit(v.effectsVolume);
  v.musicVolume = Unit(v.musicVolume);
  return v;
}

// Local time as 15 characters, with no colons or spaces, so it can go straight into a file name.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Reads each known field that is present and of the right kind; a field of the wrong
// kind keeps its default and is named in `bad`. Unknown fields are left alone.
GameSettings::Values FromJson(const Json& doc, std::vector<std::string>& bad) {
  GameSettings::Values v;
  auto number = [&](const char* key, float& out) {
    if (!doc.contains(key)) return;
    const Json& j = doc[key];
    // Out-of-range numbers are rejected here, not clamped: 1.5 in the file gives the default
    // volume, while 1.5 passed to a setter gives 1.
    if (j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0.0 && j.get<double>() <= 1.0)
      out = j.get<float>();
    else
      bad.push_back(key);
  };
  auto flag = [&](const char* key, bool& out) {
    if (!doc.contains(key)) return;
    if (doc[key].is_boolean())
      out = doc[key].get<bool>();
    else
      bad.push_back(key);
  };
  number("effectsVolume", v.effectsVolume);
  flag("effectsMuted", v.effectsMuted);
  number("musicVolume", v.musicVolume);
  flag("musicMuted", v.musicMuted);
  flag("fullscreen", v.fullscreen);
  flag("vibration", v.vibration);
  flag("qualityChosen", v.qualityChosen);
  if (doc.contains("quality")) {
    const Json& q = doc["quality"];
    // A value of another JSON type simply compares unequal, so a number or "Low" with a capital
    // ends up in `bad`.
    if (q == "low")
      v.quality = GameSettings::Quality::Low;
    else if (q == "high")
      v.quality = GameSettings::Quality::High;
    else
      bad.push_back("quality");
  }
  return v;
}

// The keys must match those FromJson reads, or a saved choice would be lost at the next load.
Json ToJson(const GameSettings::Values& v) {
  Json doc;
  doc["effectsVolume"] = v.effectsVolume;
  doc["effectsMuted"] = v.effectsMuted;
  doc["musicVolume"] = v.musicVolume;
  doc["musicMuted"] = v.musicMuted;
  doc["fullscreen"] = v.fullscreen;
  doc["vibration"] = v.vibration;
  doc["quality"] = std::string(GameSettings::QualityName(v.quality));
  doc["qualityChosen"] = v.qualityChosen;
  return doc;
}

}  // namespace

GameSettings& GameSettings::Instance() {
  std::unique_ptr<GameSettings>& slot = Slot();
  if (!slot) {
    // The slot is filled before Load runs, so a call to Instance() made during loading gets this
    // object instead of building a second one.
    slot.reset(new GameSettings());
    slot->Load();
  }
  return *slot;
}

// Destroys the object along with its onChanged listeners, so references taken from Instance() must
// not be used afterwards.
void GameSettings::ResetForTests() { Slot().reset(); }

std::string_view GameSettings::QualityName(Quality quality) { return quality == Quality::Low ? "low" : "high"; }

fs::path GameSettings::FilePath() const { return engine::DataFolder::File(kFileName); }

void GameSettings::Apply(const Values& values, bool markChanged) {
  const Values held = Held(values);
  // Compared after clamping: setting a volume of 2 when it is already 1 neither signals nor marks
  // a change.
  if (held == values_) return;
  values_ = held;
  if (markChanged) changed_ = true;
  // Comes last, so a listener that reads Get() or HasUnsavedChanges() sees the new state.
  onChanged.Invoke(values_);
}

void GameSettings::Set(const Values& values) { Apply(values, true); }

void GameSettings::SetEffectsVolume(float volume) {
  Values v = values_;
  v.effectsVolume = volume;
  Set(v);
}
void GameSettings::SetEffectsMuted(bool muted) {
  Values v = values_;
  v.effectsMuted = muted;
  Set(v);
}
void GameSettings::SetMusicVolume(float volume) {
  Values v = values_;
  v.musicVolume = volume;
  Set(v);
}
void GameSettings::SetMusicMuted(bool muted) {
  Values v = values_;
  v.musicMuted = muted;
  Set(v);
}
void GameSettings::SetFullscreen(bool on) {
  Values v = values_;
  v.fullscreen = on;
  Set(v);
}
void GameSettings::SetVibration(bool on) {
  Values v = values_;
  v.vibration = on;
  Set(v);
}
void GameSettings::SetQuality(Quality quality) {
  Values v = values_;
  v.quality = quality;
  // Picking the quality already in force still counts as a change the first time, because this
  // flag flips and must reach the file.
  v.qualityChosen = true;
  Set(v);
}

// Leaves qualityChosen false, so a later measurement can change the quality again. The result is
// also true when the measured quality was already set.
bool GameSettings::SetMeasuredQuality(Quality quality) {
  if (values_.qualityChosen) return false;
  Values v = values_;
  v.quality = quality;
  Set(v);
  return true;
}

void GameSettings::MoveAside(const fs::path& path, std::string& keptAs) const {
  const std::string stamp = TimeStamp();
  std::error_code ec;
  fs::path aside;
  // The first try has no number; if that name is taken, the next ends in "-2", then "-3", so an
  // earlier damaged copy is not overwritten.
  for (int n = 1;; ++n) {
    aside = path.parent_path() /
            (path.stem().string() + ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".json");
    if (!fs::exists(aside, ec)) break;
  }
  fs::rename(path, aside, ec);
  // Either text completes the log sentence in Load, so a failed rename is reported there without
  // throwing.
  keptAs = ec ? "it could not be moved aside (" + ec.message() + ")" : "it is kept as '" + aside.string() + "'";
}

void GameSettings::Load() {
  // Cleared before Apply, so a setter called by an onChanged listener during loading keeps its
  // mark. Unsaved changes are dropped by a reload.
  changed_ = false;
  const fs::path path = FilePath();
  if (path.empty()) {
    Apply(Values{}, false);
    return;
  }
  engine::ReadResult read = engine::ReadFile(path);
  if (read.status == engine::ReadStatus::Missing) {
    Apply(Values{}, false);
    return;
  }
  std::string why;
  Json doc;
  if (!read) {
    why = read.error;
  } else {
    try {
      doc = Json::parse(read.bytes);
      // Valid JSON such as [] or 5 parses without an error but has no named fields, so it is
      // treated as damaged.
      if (!doc.is_object()) why = "it holds no settings object";
    } catch (const Json::parse_error&) {
      why = "it is not valid JSON";
    }
  }
  if (!why.empty()) {
    std::string keptAs;
    // An unreadable file is left where it is: the next save replaces it only if the
    // folder lets it, and nothing is moved that might be fine to someone else.
    if (read)
      MoveAside(path, keptAs);
    else
      keptAs = "it is left in place";
    engine::Log::Errorf("The settings file '{}' could not be read: {}; using the default settings, {}", path.string(),
                        why, keptAs);
    // No change is marked, so SaveIfChanged writes nothing until a setting really changes.
    Apply(Values{}, false);
    return;
  }
  std::vector<std::string> bad;
  Values loaded = FromJson(doc, bad);
  if (!bad.empty()) {
    std::string names;
    for (const std::string& b : bad) names += (names.empty() ? "" : ", ") + b;
    engine::Log::Warningf("The settings file '{}' has unusable values ({}); those settings are back to their defaults",
                          path.string(), names);
  }
  Apply(loaded, false);
  // What was put right goes back to the file at the next save.
  if (!bad.empty()) changed_ = true;
}

bool GameSettings::Save() {
  const fs::path path = FilePath();
  if (path.empty()) return false;
  // The atomic write logs its own failure.
  if (!engine::WriteFileAtomic(path, ToJson(values_).dump(2) + "\n")) return false;
  // Reached only after a successful write; after a failure the mark stays and the next
  // SaveIfChanged tries again.
  changed_ = false;
  return true;
}

// True also when there was nothing to write.
bool GameSettings::SaveIfChanged() { return changed_ ? Save() : true; }
