#pragma once
// Fills a label's laid-out text, used as a format ("{0} coins", "{0}/{1}"), with
// values. A text that is not a valid format is shown as it stands, with one log
// line, rather than taking the HUD down.
#include <fmt/format.h>

#include <string>
#include <string_view>

class LabelFormat {
 public:
  template <class... A>
  static std::string Fill(std::string_view format, const A&... args) {
    return FillArgs(format, fmt::make_format_args(args...));
  }

 private:
  static std::string FillArgs(std::string_view format, fmt::format_args args);
};
