/*
 * Each written line is counted by level, copied into every live capture, and printed to stderr
 * only when printing is on and its level reaches the threshold. Counts, captures and print
 * settings are shared by the whole process, so a change made in one place holds for all later
 * writes.
 */
#include "engine/runtime/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {
namespace {
// Built on first use, so a capture made during another file's static initialisation still finds
// the list ready.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
LogLevel g_printLevel = LogLevel::Notice;
bool g_printing = true;

std::map<LogLevel, long long>& Counts() {
  static std::map<LogLevel, long long> counts;
  return counts;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
    case LogLevel::Notice:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  ++Counts()[level];
  for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(text)});
  if (g_printing && level >= g_printLevel) {
    // The text need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetPrintLevel(LogLevel level) { g_printLevel = level; }
LogLevel Log::GetPrintLevel() { return g_printLevel; }
void Log::SetPrinting(bool on) { g_printing = on; }

long long Log::CountSinceStart(LogLevel level) {
  // Looks up with find because operator[] would add an entry for a level never written.
  auto it = Counts().find(level);
  return it == Counts().end() ? 0 : it->second;
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& c = Captures();
  // Removal goes by address, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace engine
