/*
 * Fills the text at run time; a format_error, such as "{1}" with a single value, returns the text
 * unfilled.
 */
#include "game/core/LabelFormat.h"

#include "engine/runtime/Log.h"

std::string LabelFormat::FillArgs(std::string_view format, fmt::format_args args) {
  try {
    return fmt::vformat(format, args);
  } catch (const fmt::format_error& e) {
    engine::Log::Warningf("Label text \"{}\" is not a usable format ({}); shown as it stands", format, e.what());
    return std::string(format);
  }
}
