/*
 * Text is copied one character at a time, with control bytes escaped, until the limit is reached;
 * exception messages lose their tag first and then take the same path. Repeated lines pass
 * straight to the log up to a limit, after which only their number and highest level are kept for
 * the summary.
 */
#include "engine/runtime/LogText.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {

// Length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  // Bytes 0x80 to 0xC1 cannot start a valid sequence, so each counts as one character.
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::string ShortForLog(std::string_view text, size_t keep) {
  std::string out;
  out.reserve(std::min(text.size(), keep) + 32);
  size_t shown = 0;  // characters written
  size_t i = 0;
  while (i < text.size() && shown < keep) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      switch (c) {
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          out += fmt::format("\\x{:02x}", c);
      }
      ++i;
    } else {
      size_t n = SequenceLength(c);
      if (i + n > text.size()) n = text.size() - i;
      out.append(text.substr(i, n));
      i += n;
    }
    // An escape counts as one character: with keep 3, a five-byte "a\nbcd" becomes "a\nb… (5
    // bytes)".
    ++shown;
  }
  if (i < text.size()) out += fmt::format("… ({} bytes)", text.size());
  return out;
}

std::string ShortErrorText(const std::exception& e, size_t keep) {
  std::string_view text = e.what();
  if (text.starts_with("[json.exception.")) {
    size_t close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return ShortForLog(text, keep);
}

RepeatedLines::RepeatedLines(std::string about, int shown) : about_(std::move(about)), shown_(shown) {}

RepeatedLines::~RepeatedLines() { Flush(); }

void RepeatedLines::Write(LogLevel level, std::string_view text) {
  if (written_ < shown_) {
    ++written_;
    Log::Write(level, text);
    return;
  }
  ++heldBack_;
  // The summary takes the highest level held back, so an uncounted error is not reported as a mere
  // notice.
  if (level > worst_) worst_ = level;
}

void RepeatedLines::Flush() {
  if (heldBack_ > 0) Log::Write(worst_, fmt::format("{}: {} more like these are not shown", about_, heldBack_));
  // After the reset, the next `shown_` lines are written in full again.
  written_ = 0;
  heldBack_ = 0;
  worst_ = LogLevel::Info;
}

}  // namespace engine
