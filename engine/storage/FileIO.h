#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct WriteResult {
  bool ok = false;
  std::string error;  // empty when ok
  explicit operator bool() const { return ok; }
};

// Replaces `path` with `bytes`: writes a temporary file in the same folder,
// syncs it, renames it over the target and syncs the folder. If anything fails
// the old file is left as it was; the failure is logged in one line.
WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

enum class ReadStatus { Ok, Missing, Unreadable };

struct ReadResult {
  ReadStatus status = ReadStatus::Unreadable;
  std::string bytes;
  std::string error;  // empty when ok
  explicit operator bool() const { return status == ReadStatus::Ok; }
};

// The whole file. Does not log: a missing file is often expected.
ReadResult ReadFile(const std::filesystem::path& path);

// Test hook, called during WriteFileAtomic; returning false makes that step fail.
enum class AtomicWriteStage {
  Wrote,   // after each chunk of the temporary file; `bytes` written so far
  Synced,  // the temporary file is complete and synced, just before the rename
};
using AtomicWriteHook = std::function<bool(AtomicWriteStage stage, size_t bytes)>;
void SetAtomicWriteHookForTests(AtomicWriteHook hook);

}  // namespace engine
