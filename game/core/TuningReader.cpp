/*
 * Looks up fields in one JSON object and reports each problem under its dotted name. Nested
 * readers extend the prefix and share their parent's line counter, so a whole file is counted as
 * one. Readers refer to the JSON without copying it, so the parsed data must outlive them.
 */
#include "game/core/TuningReader.h"

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"

namespace {
const nlohmann::json& EmptyObject() {
  // Static because data_ is a reference: a temporary empty object would be gone once the
  // constructor returned.
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}
}  // namespace

TuningReader::TuningReader(const nlohmann::json& data, std::string file, std::string prefix, bool quiet)
    : data_(data.is_object() ? data : EmptyObject()),
      file_(std::move(file)),
      prefix_(std::move(prefix)),
      quiet_(quiet),
      lines_(std::make_shared<engine::RepeatedLines>("Data asset '" + file_ + "'")) {}

std::string TuningReader::FileOf(std::string_view assetPath) {
  return (engine::AssetStore::Root() / (std::string(assetPath) + ".json")).string();
}

std::string TuningReader::FieldName(std::string_view key) const {
  return prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
}

void TuningReader::Report(std::string_view key, std::string_view problem) const {
  if (quiet_) return;
  if (lines_->IsFull()) {
    // The message is not formatted once the counter is full, but the call is still made with an
    // empty text.
    lines_->Write(engine::LogLevel::Error, {});
    return;
  }
  lines_->Write(engine::LogLevel::Error, fmt::format("Data asset '{}': field '{}' {}; a safe value is used", file_,
                                                     engine::ShortForLog(FieldName(key)), problem));
}

bool TuningReader::ReadWhole(std::string_view key, int& out, int safe, int low, int high) const {
  const nlohmann::json* v = Find(key);
  std::string problem = v ? engine::ReadJsonWhole(*v, out, low, high) : std::string();
  if (v && problem.empty()) return true;
  // A missing field was already reported by Find, so only a present but bad value is reported
  // here.
  if (v) Report(key, problem);
  out = safe;
  return false;
}

const nlohmann::json* TuningReader::Find(std::string_view key) const {
  auto it = data_.find(key);
  // An explicit null counts as missing.
  if (it == data_.end() || it->is_null()) {
    Report(key, "is missing");
    return nullptr;
  }
  return &*it;
}

TuningReader TuningReader::Child(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  if (v && !v->is_object()) {
    Report(key, std::string("must be an object, but is ") + v->type_name());
    v = nullptr;
  }
  // The substitute object is empty, so without the quiet flag each field read from it would add
  // its own line.
  TuningReader child(v ? *v : EmptyObject(), file_, FieldName(key), quiet_ || v == nullptr);
  child.lines_ = lines_;
  return child;
}

TuningReader TuningReader::Element(const nlohmann::json& item, std::string key) const {
  // With prefix "shop", key "items[2]" is reported as "shop.items[2]"; an item that is not an
  // object reads as empty.
  TuningReader element(item, file_, prefix_.empty() ? std::move(key) : FieldName(key), quiet_);
  element.lines_ = lines_;
  return element;
}
