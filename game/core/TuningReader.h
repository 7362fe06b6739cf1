#pragma once
// Reads the fields of a data-asset file leniently: a missing, mistyped or
// out-of-range field gets one log line naming the file and the field, and takes
// its safe value, so the game still starts. A file full of bad fields is told in
// its first few lines and one line counting the rest.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/AssetFields.h"
#include "engine/runtime/JsonInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/LogText.h"

class TuningReader {
 public:
  // `file` names the asset's file in the log lines.
  TuningReader(const nlohmann::json& data, std::string file, std::string prefix = {}, bool quiet = false);

  // The file of an asset at a store path, for the log lines.
  static std::string FileOf(std::string_view assetPath);

  // out = the field, or `safe` (with a line) when missing, of the wrong type, or
  // when `ok` refuses it (`rule` says what is allowed).
  template <class T>
  bool Read(std::string_view key, T& out, const T& safe, const std::function<bool(const T&)>& ok = {},
            std::string_view rule = {}) {
    const nlohmann::json* v = Find(key);
    if (!v) {
      out = safe;
      return false;
    }
    T value{};
    try {
      engine::detail::ReadValue(*v, value);
    } catch (const engine::AssetFieldError& e) {
      Report(key, e.GetProblem());
      out = safe;
      return false;
    }
    if (ok && !ok(value)) {
      Report(key, "is " + engine::DescribeJson(*v) + ", but must be " + std::string(rule));
      out = safe;
      return false;
    }
    out = std::move(value);
    return true;
  }

  // A whole number within [low, high], else `safe` with a line.
  bool ReadWhole(std::string_view key, int& out, int safe, int low, int high) const;

  // A nested object; when it is missing or not an object, one line is written and
  // its fields take their safe values quietly.
  TuningReader Child(std::string_view key) const;
  // A reader of `item`, an entry of a list of this file, named `key` in the lines.
  TuningReader Element(const nlohmann::json& item, std::string key) const;
  // Says a problem with a field (one line).
  void Report(std::string_view key, std::string_view problem) const;
  const std::string& GetFile() const { return file_; }
  std::string FieldName(std::string_view key) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  const nlohmann::json& data_;
  std::string file_;
  std::string prefix_;
  bool quiet_;
  // Shared by a file's readers, so the file's lines are counted together.
  std::shared_ptr<engine::RepeatedLines> lines_;
};
