/*
 * Turns whole-file reads, replacing writes, appends, backup copies and clean-ups into plain POSIX
 * calls, with failures handed back as result values or texts. A replacing write goes through
 * WriteAtomic, which prepares a hidden temporary file beside the target and gives it the real name
 * at the end. KeepCopy first tries a hard link and falls back to ReadFile plus WriteAtomic. The
 * naming scheme from TemporaryPrefix ties the writers to RemoveLeftoverTemporaries, and the file
 * lock tells that clean-up which temporaries are still in use. The one piece of shared state is
 * the test hook.
 */
#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Piece size for replacing writes and for reads; ReadFile puts a buffer this large on the stack.
constexpr size_t kChunk = 64 * 1024;

// Held in a function-local static, so it is built at its first use; an empty function means no
// hook is set.
AtomicWriteHook& Hook() {
  static AtomicWriteHook hook;
  return hook;
}

bool HookAllows(AtomicWriteStage stage, size_t bytes) {
  const AtomicWriteHook& hook = Hook();
  return !hook || hook(stage, bytes);
}

std::string ErrnoText() { return std::strerror(errno); }

// Replacing a file makes a new one, so the old permissions have to be carried over by hand: a
// target with mode 0640 stays 0640. With no target, the result is what a plain create would give,
// so a umask of 022 yields 0644.
mode_t ModeForNewFile(const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  // The mask can be read only by setting it, so it is put back at once.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The name prefix of the temporary files of writes to `path`.
std::string TemporaryPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp-"; }

void SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& path) {
  // The new name is durable only once the folder entry is on disk too.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is just a warning, because the rename has already happened and the new content
  // is in place.
  if (dirFd < 0 || ::fsync(dirFd) != 0)
    Log::Warningf("Wrote '{}' but could not sync its folder: {}", path.string(), ErrnoText());
  if (dirFd >= 0) ::close(dirFd);
}

// The order is the guarantee: write, sync, rename, sync the folder. Up to the rename the target is
// untouched, so a failure needs only the temporary file removed. `logFailure` is off for KeepCopy,
// whose caller reports the error itself.
WriteResult WriteAtomic(const std::filesystem::path& path, std::string_view bytes, bool logFailure) {
  auto Fail = [&](const std::filesystem::path& p, std::string error) -> WriteResult {
    if (logFailure) Log::Errorf("Could not write '{}': {}", p.string(), error);
    return {false, std::move(error)};
  };
  if (path.empty() || !path.has_filename()) return Fail(path, "the path names no file");
  std::filesystem::path folder = path.parent_path();
  // A bare name such as "prefs.json" has an empty parent, and SyncFolder could not open an empty
  // path.
  if (folder.empty()) folder = ".";

  // A hidden, unique name beside the target, so the rename stays inside one file system.
  std::string pattern = (folder / (TemporaryPrefix(path) + "XXXXXX")).string();
  // mkostemp replaces the six X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Fail(path, "cannot create a temporary file in '" + folder.string() + "': " + ErrnoText());
  const std::string temp(name.data());
  // Held until the rename: a clean-up of leftovers leaves a file in the making alone.
  (void)::flock(fd, LOCK_EX | LOCK_NB);

  // Callers build the error text before this runs, so the close and unlink here cannot overwrite
  // the errno it came from.
  auto abandon = [&](std::string error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Fail(path, std::move(error));
  };

  // mkostemp creates the file with mode 0600; the wanted mode is set before the rename makes the
  // file visible under its real name.
  if (::fchmod(fd, ModeForNewFile(path)) != 0) return abandon("cannot set the temporary file's mode: " + ErrnoText());

  size_t written = 0;
  // A write may take fewer bytes than asked, so the loop continues from what was accepted. With
  // full writes, 150000 bytes go out as 65536, 65536 and 18928, and the hook sees 65536, 131072
  // and 150000. Empty input skips the loop and leaves an empty file.
  while (written < bytes.size()) {
    size_t n = std::min(kChunk, bytes.size() - written);
    ssize_t r = ::write(fd, bytes.data() + written, n);
    if (r < 0) {
      if (errno == EINTR) continue;
      return abandon("writing the temporary file failed: " + ErrnoText());
    }
    written += static_cast<size_t>(r);
    if (!HookAllows(AtomicWriteStage::Wrote, written))
      return abandon("writing the temporary file failed: injected by a test");
  }
  // Without this sync, a power loss after the rename could leave the real name on a file whose
  // bytes never reached the disk.
  if (::fsync(fd) != 0) return abandon("syncing the temporary file failed: " + ErrnoText());
  if (!HookAllows(AtomicWriteStage::Synced, written)) return abandon("renaming failed: injected by a test");

  if (::rename(temp.c_str(), path.c_str()) != 0)
    return abandon("renaming the temporary file over it failed: " + ErrnoText());
  // Synced already, so a failing close loses nothing.
  ::close(fd);
  SyncFolder(folder, path);
  return {true, {}};
}

std::string TimeStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

}  // namespace

void SetAtomicWriteHookForTests(AtomicWriteHook hook) { Hook() = std::move(hook); }

WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  return WriteAtomic(path, bytes, true);
}

// Matching names are collected first and removed afterwards, so the folder does not change while
// it is being listed. A folder that cannot be listed gives 0.
int RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  if (path.empty() || !path.has_filename()) return 0;
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = TemporaryPrefix(path);
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The 6 is the length of mkostemp's random part: for "prefs.json" the prefix has 16
    // characters, so a match has 22.
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) found.push_back(it->path());
  }
  int removed = 0;
  for (const auto& file : found) {
    // O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps a named pipe from stalling the open.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // A writer still at work holds the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(file.c_str()) == 0) ++removed;
    ::close(fd);
  }
  return removed;
}

WriteResult AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return {false, "cannot open it: " + ErrnoText()};
  struct stat st {};
  // The old length is the point to cut back to; -1 means it is unknown and the file is then not
  // cut.
  const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t r = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (r < 0 && errno == EINTR) continue;
    // Zero bytes accepted counts as a failure too, or the loop could repeat without progress.
    if (r <= 0) {
      std::string error = "writing failed: " + (r < 0 ? ErrnoText() : std::string("nothing was written"));
      if (before >= 0) (void)!::ftruncate(fd, before);
      ::close(fd);
      return {false, std::move(error)};
    }
    written += static_cast<size_t>(r);
  }
  if (::close(fd) != 0) return {false, "closing it failed: " + ErrnoText()};
  return {true, {}};
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
  const std::string stem = path.stem().string();  // "SaveData", or "SaveData.backup"
  const std::string stamp = TimeStamp();
  std::error_code ec;
  std::filesystem::path aside;
  // The first try has no number. If "prefs.damaged-<stamp>.json" exists, n = 2 gives
  // "prefs.damaged-<stamp>-2.json", so files set aside within the same second stay apart.
  for (int n = 1;; ++n) {
    aside = path.parent_path() /
            (stem + ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + path.extension().string());
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  return aside;
}

// A link makes both names share one file, so the copy keeps its content only as long as `from` is
// later replaced by rename, as WriteFileAtomic does. Writing into `from` in place would change
// both.
WriteResult KeepCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::path folder = to.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / (TemporaryPrefix(to) + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) {
    // Only the unique name is wanted: the link takes its place.
    ::close(fd);
    ::unlink(name.data());
    // link() fails on a name that exists, which is why the placeholder was removed first. Linking
    // under a temporary name and renaming lets `to` be replaced without a moment in which it is
    // absent.
    if (::link(from.c_str(), name.data()) == 0) {
      if (::rename(name.data(), to.c_str()) == 0) {
        SyncFolder(folder, to);
        return {true, {}};
      }
      std::string error = "renaming failed: " + ErrnoText();
      ::unlink(name.data());
      return {false, std::move(error)};
    }
  }
  // No second names on this file system: a copy, written the safe way.
  ReadResult read = ReadFile(from);
  if (!read) return {false, read.error};
  return WriteAtomic(to, read.bytes, false);
}

// The status starts as Unreadable and becomes Ok only at the end, so the early returns need set
// just the error text. On failure no partial bytes are handed back.
ReadResult ReadFile(const std::filesystem::path& path, size_t maxBytes) {
  ReadResult result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    bool missing = errno == ENOENT || errno == ENOTDIR;
    result.status = missing ? ReadStatus::Missing : ReadStatus::Unreadable;
    result.error = (missing ? "no such file '" : "cannot open '") + path.string() + "': " + ErrnoText();
    return result;
  }
  struct stat st {};
  // Opening a folder for reading succeeds, so it has to be caught here to give a clear message.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    result.error = "cannot read '" + path.string() + "': it is a folder";
    return result;
  }
  // `st` starts zeroed, so if fstat failed the size is 0 and the limit is left to the check in the
  // loop.
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    result.error = "cannot read '" + path.string() + "': it is " + std::to_string(st.st_size) + " bytes, more than " +
                   std::to_string(maxBytes);
    return result;
  }
  if (st.st_size > 0) result.bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[kChunk];
  for (;;) {
    ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r < 0) {
      if (errno == EINTR) continue;
      result.error = "reading '" + path.string() + "' failed: " + ErrnoText();
      result.bytes.clear();
      ::close(fd);
      return result;
    }
    if (r == 0) break;
    // Checked before appending, so the result stays within the limit; a file of exactly `maxBytes`
    // is accepted.
    if (result.bytes.size() + static_cast<size_t>(r) > maxBytes) {
      // It grew while being read (or is a pipe): refused like a large file.
      result.error = "cannot read '" + path.string() + "': it is more than " + std::to_string(maxBytes) + " bytes";
      result.bytes.clear();
      ::close(fd);
      return result;
    }
    result.bytes.append(buffer, static_cast<size_t>(r));
  }
  ::close(fd);
  result.status = ReadStatus::Ok;
  return result;
}

}  // namespace engine
