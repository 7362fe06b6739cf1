/*
 * Looks up fields in one JSON object and, unless quiet, logs a line for an unusable one, naming it
 * by its dotted path. Read and Child both go through Find, which treats null like a missing key.
 * The reader keeps only a reference to the JSON, so the document must outlive the reader and its
 * children.
 */
#include "game/core/TuningReader.h"

#include "engine/assets/AssetStore.h"

namespace {
// Static, so that the reference a reader keeps to it stays valid.
const nlohmann::json& EmptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}
}  // namespace

TuningReader::TuningReader(const nlohmann::json& data, std::string file, std::string prefix, bool quiet)
    : data_(data.is_object() ? data : EmptyObject()),
      file_(std::move(file)),
      prefix_(std::move(prefix)),
      quiet_(quiet) {}

std::string TuningReader::FileOf(std::string_view assetPath) {
  return (engine::AssetStore::Root() / (std::string(assetPath) + ".json")).string();
}

std::string TuningReader::FieldName(std::string_view key) const {
  return prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
}

void TuningReader::Report(std::string_view key, std::string_view problem) const {
  if (quiet_) return;
  engine::Log::Errorf("Data asset '{}': field '{}' {}; a safe value is used", file_, FieldName(key), problem);
}

const nlohmann::json* TuningReader::Find(std::string_view key) const {
  auto it = data_.find(key);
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
  // Quietness passes down, so the children of a failed child stay quiet too.
  return TuningReader(v ? *v : EmptyObject(), file_, FieldName(key), quiet_ || v == nullptr);
}
