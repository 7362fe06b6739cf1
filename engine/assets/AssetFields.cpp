/*
 * Builds the texts that tell which field of a data asset is wrong. A reader throws AssetFieldError
 * with an empty path, and Under adds one key for each level as the error climbs out. CurrentTrail
 * holds the same path on the way down, so TrailOrigin can describe a value that is looked up only
 * later.
 */
#include "engine/assets/AssetFields.h"

namespace engine {

AssetFieldError::AssetFieldError(std::string field, std::string problem)
    : std::runtime_error(field.empty() ? problem : "field '" + field + "': " + problem),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

AssetFieldError AssetFieldError::Under(std::string_view key) const {
  std::string path(key);
  // An index joins without a dot, a name with one: key "items" over field "[2].requiredAmount"
  // gives "items[2].requiredAmount". An empty field_ leaves the key alone.
  if (!field_.empty()) path += (field_.front() == '[' ? "" : ".") + field_;
  return AssetFieldError(std::move(path), problem_);
}

std::string JsonErrorText(const std::exception& e) { return ShortErrorText(e); }

namespace detail {

ReadTrail& CurrentTrail() {
  static ReadTrail trail;
  return trail;
}

std::string TrailOrigin() {
  const ReadTrail& t = CurrentTrail();
  std::string field;
  for (const std::string& key : t.keys) field += (field.empty() || key.front() == '[' ? "" : ".") + key;
  std::string origin = t.file.empty() ? std::string() : "'" + t.file + "'";
  if (!field.empty()) origin += (origin.empty() ? "" : ": ") + ("field '" + field + "'");
  return origin;
}

const Sprite* ReadSprite(const nlohmann::json& v) {
  if (v.is_null()) return nullptr;
  if (!v.is_string()) throw AssetFieldError("", std::string("expected the name of a sprite, but is ") + v.type_name());
  const std::string& name = v.get_ref<const std::string&>();
  if (const Sprite* sprite = sprites::Find(name)) return sprite;
  std::string known;
  for (const Sprite& s : sprites::All()) known += (known.empty() ? "" : ", ") + s.name;
  throw AssetFieldError("", "no sprite named '" + ShortForLog(name) + "' (there are: " + known + ")");
}

}  // namespace detail

}  // namespace engine
