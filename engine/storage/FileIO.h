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
// the old file is left as it was; the failure is logged in one line. The
// temporary file (".<name>.tmp-XXXXXX") is locked while it is written.
WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files that writes of `path` left behind when the program
// was killed or lost power mid-write; a file still locked by a live writer stays.
// Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& path);

// Appends `bytes` to `path` (created if missing). On failure (a full disk, say)
// the file is cut back to its old length, so no half-written part stays, and
// the error is returned; nothing is logged.
WriteResult AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// Keeps a file the program could not use: renames it to "<stem>.damaged-<time><ext>"
// beside itself ("-2", "-3" … added when that name is taken) and returns the new
// path, or an empty path with `error` set. Nothing is logged.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);

// Makes `to` a copy of `from` in one step (a second name for it where the file
// system allows, else a copy), replacing what `to` was only once the copy is
// whole. Nothing is logged.
WriteResult KeepCopy(const std::filesystem::path& from, const std::filesystem::path& to);

enum class ReadStatus { Ok, Missing, Unreadable };

struct ReadResult {
  ReadStatus status = ReadStatus::Unreadable;
  std::string bytes;
  std::string error;  // empty when ok
  explicit operator bool() const { return status == ReadStatus::Ok; }
};

// Larger files are refused unread: nothing the game reads comes near this.
inline constexpr size_t kMaxReadBytes = size_t{256} << 20;

// The whole file, up to `maxBytes` (a larger one is Unreadable). Does not log: a
// missing file is often expected.
ReadResult ReadFile(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes);

// Test hook, called during WriteFileAtomic; returning false makes that step fail.
enum class AtomicWriteStage {
  Wrote,   // after each chunk of the temporary file; `bytes` written so far
  Synced,  // the temporary file is complete and synced, just before the rename
};
using AtomicWriteHook = std::function<bool(AtomicWriteStage stage, size_t bytes)>;
void SetAtomicWriteHookForTests(AtomicWriteHook hook);

}  // namespace engine
