/*
 * Replaces and reads whole files through POSIX calls. A write fills a temporary file next to the
 * target, syncs and closes it, then renames it into place; that order means the target's name
 * never refers to half-written bytes. Once the temporary file exists, failures up to and including
 * the rename go through one cleanup path that removes it and logs. Reads report their outcome in
 * the result and leave logging to the caller.
 */
#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

constexpr size_t kChunk = 64 * 1024;

AtomicWriteHook& Hook() {
  static AtomicWriteHook hook;
  return hook;
}

bool HookAllows(AtomicWriteStage stage, size_t bytes) {
  const AtomicWriteHook& hook = Hook();
  return !hook || hook(stage, bytes);
}

std::string ErrnoText() { return std::strerror(errno); }

mode_t ModeForNewFile(const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  // The mask can only be read by replacing it, so it is put back at once. With a mask of 022 a new
  // file gets mode 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

WriteResult Fail(const std::filesystem::path& path, std::string error) {
  Log::Errorf("Could not write '{}': {}", path.string(), error);
  return {false, std::move(error)};
}

}  // namespace

void SetAtomicWriteHookForTests(AtomicWriteHook hook) { Hook() = std::move(hook); }

WriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  if (path.empty() || !path.has_filename()) return Fail(path, "the path names no file");
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";

  // A hidden, unique name beside the target, so the rename stays inside one file system.
  std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  // mkostemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Fail(path, "cannot create a temporary file in '" + folder.string() + "': " + ErrnoText());
  const std::string temp(name.data());

  // Callers build the error text before this runs, so close and unlink cannot change the errno it
  // reports.
  auto abandon = [&](std::string error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Fail(path, std::move(error));
  };

  // mkostemp creates the file with mode 0600, and the rename would carry that over to the target.
  if (::fchmod(fd, ModeForNewFile(path)) != 0) return abandon("cannot set the temporary file's mode: " + ErrnoText());

  size_t written = 0;
  // A write may take fewer bytes than asked, so progress follows its return value. With full
  // writes, 150000 bytes go out as 65536, 65536 and 18928. Empty input skips the loop and leaves
  // an empty file.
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
  if (::fsync(fd) != 0) return abandon("syncing the temporary file failed: " + ErrnoText());
  int closed = ::close(fd);
  // Cleared before the result is checked, so abandon does not close the same descriptor number
  // twice.
  fd = -1;
  if (closed != 0) return abandon("closing the temporary file failed: " + ErrnoText());
  if (!HookAllows(AtomicWriteStage::Synced, written)) return abandon("renaming failed: injected by a test");

  if (::rename(temp.c_str(), path.c_str()) != 0)
    return abandon("renaming the temporary file over it failed: " + ErrnoText());

  // The new name is durable only once the folder entry is on disk too.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The target already holds the new bytes here, so a failed folder sync is only a warning and the
  // write still counts as done.
  if (dirFd < 0 || ::fsync(dirFd) != 0)
    Log::Warningf("Wrote '{}' but could not sync its folder: {}", path.string(), ErrnoText());
  if (dirFd >= 0) ::close(dirFd);
  return {true, {}};
}

ReadResult ReadFile(const std::filesystem::path& path) {
  ReadResult result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
    bool missing = errno == ENOENT || errno == ENOTDIR;
    result.status = missing ? ReadStatus::Missing : ReadStatus::Unreadable;
    result.error = (missing ? "no such file '" : "cannot open '") + path.string() + "': " + ErrnoText();
    return result;
  }
  struct stat st {};
  // Opening a folder read-only succeeds, so it has to be caught here; the status keeps its
  // default, Unreadable.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    result.error = "cannot read '" + path.string() + "': it is a folder";
    return result;
  }
  // The size is only a hint for the reservation; the loop reads to the end even if the file has
  // grown since.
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
    result.bytes.append(buffer, static_cast<size_t>(r));
  }
  ::close(fd);
  result.status = ReadStatus::Ok;
  return result;
}

}  // namespace engine
