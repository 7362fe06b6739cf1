#pragma once
// The engine log. Lines are kept exactly as written, rich-text tags included.
// Levels, lowest first: Info (the game's running commentary), Notice (the few lines a
// player or tester looks for: a scene loaded, the game saved, the first frame),
// Warning and Error. By default stderr shows Notice and above.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Notice, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Notice(std::string_view text) { Write(LogLevel::Notice, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) {
    Info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Noticef(fmt::format_string<A...> f, A&&... a) {
    Notice(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) {
    Error(fmt::format(f, std::forward<A>(a)...));
  }

  // Lines below this level are not printed to stderr (captures still see them).
  // Notice unless changed (--verbose prints Info too).
  static void SetPrintLevel(LogLevel level);
  static LogLevel GetPrintLevel();
  // Silences stderr output entirely (tests use captures instead).
  static void SetPrinting(bool on);
  // Lines written at `level` since the program started, printed or not.
  static long long CountSinceStart(LogLevel level);
};

// Collects every log line written while it lives; nests (each capture sees all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& GetLines() const { return lines_; }
  // True when some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  // Number of lines equal to `text`.
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace engine
