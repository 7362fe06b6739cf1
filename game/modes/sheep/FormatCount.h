#pragma once
// Fills every "{0}" of a label format with a number. Formats come from the
// scene's label texts, so anything else in them stays as written.
#include <string>

inline std::string FormatCount(const std::string& format, long long n) {
  const std::string number = std::to_string(n);
  std::string out;
  out.reserve(format.size() + number.size());
  for (size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += number;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}
