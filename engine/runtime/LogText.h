#pragma once
// Keeping log lines short when they quote what came from outside: a value is cut
// to a readable length, and a run of like problems is logged a few times and then
// summed up in one line.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "engine/runtime/Log.h"

namespace engine {

// Characters of a quoted value that a log line keeps.
inline constexpr size_t kQuotedLength = 80;

// `text` as it may appear in a log line: control characters written as escapes
// ("\n", "\x01"), and cut after `keep` characters (never inside a UTF-8 sequence)
// with "… (N bytes)" saying how long it was.
std::string ShortForLog(std::string_view text, size_t keep = kQuotedLength);

// The library's message of an exception, its "[json.exception...]" tag dropped,
// shortened (parse errors quote the bad input).
std::string ShortErrorText(const std::exception& e, size_t keep = 300);

// Lines of one kind: the first `shown` are written, the rest only counted, and
// when it goes (or at Flush) one line says how many more there were:
// "<about>: 9999992 more like these are not shown".
class RepeatedLines {
 public:
  explicit RepeatedLines(std::string about, int shown = 8);
  ~RepeatedLines();
  RepeatedLines(const RepeatedLines&) = delete;
  RepeatedLines& operator=(const RepeatedLines&) = delete;

  void Write(LogLevel level, std::string_view text);
  // The next line would only be counted (so it need not be put together).
  bool IsFull() const { return written_ >= shown_; }
  // Writes the summary now (if lines were held back) and starts counting afresh.
  void Flush();
  int GetWritten() const { return written_; }
  int GetHeldBack() const { return heldBack_; }

 private:
  std::string about_;
  int shown_;
  int written_ = 0;
  int heldBack_ = 0;
  LogLevel worst_ = LogLevel::Info;
};

}  // namespace engine
