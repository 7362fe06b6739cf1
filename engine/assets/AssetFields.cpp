#include "engine/assets/AssetFields.h"

namespace engine {

AssetFieldError::AssetFieldError(std::string field, std::string problem)
    : std::runtime_error(field.empty() ? problem : "field '" + field + "': " + problem),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

AssetFieldError AssetFieldError::Under(std::string_view key) const {
  std::string path(key);
  if (!field_.empty()) path += (field_.front() == '[' ? "" : ".") + field_;
  return AssetFieldError(std::move(path), problem_);
}

std::string JsonErrorText(const std::exception& e) {
  std::string_view text = e.what();
  if (text.starts_with("[json.exception.")) {
    size_t close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return std::string(text);
}

}  // namespace engine
