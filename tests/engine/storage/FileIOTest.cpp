/*
 * Checks that a file is replaced whole or not at all, and that reads tell a missing file from one
 * that cannot be read. A write goes to a hidden temporary file beside the target, is synced and is
 * then renamed over it. A process-wide hook is called after the writing and syncing stages, and
 * the tests use it to stop or fail a write at a chosen point. Cases that need a killed process or
 * another user run in a forked child, which reports back through a pipe or its exit status.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "engine/runtime/Log.h"
#include "engine/storage/FileIO.h"

using namespace engine;
using storage_test::Slurp;
using storage_test::Spit;
using storage_test::TempFolder;

namespace {

// Sorted because directory iteration has no fixed order. Hidden files are listed too, so a
// leftover temporary file shows up.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The same size gives the same bytes. 7919 leaves 15 when divided by 26, so the text runs a, p, e
// and so on through all 26 letters before it repeats, and a shifted or missing piece is likely to
// show.
std::string BigPayload(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7919) % 26);
  return s;
}

struct HookReset {
  ~HookReset() { SetAtomicWriteHookForTests(nullptr); }
};

}  // namespace

TEST(AtomicWrite, ReplacesTheFileAndLeavesNothingElse) {
  TempFolder dir;
  const auto target = dir / "SaveData.json";
  // The explicit length of 22 keeps the bytes after the embedded NUL; without it the string would
  // end at "binary".
  const std::string first("binary\0bytes\n and more", 22);
  ASSERT_TRUE(WriteFileAtomic(target, first));
  // A shorter text after a longer one would keep the old tail if the file were overwritten in
  // place without being cut.
  ASSERT_TRUE(WriteFileAtomic(target, "short"));
  ReadResult read = ReadFile(target);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.bytes, "short");
  EXPECT_TRUE(read.error.empty());
  EXPECT_EQ(FilesIn(dir.GetPath()), std::vector<std::filesystem::path>{target});

  ASSERT_TRUE(WriteFileAtomic(target, first));
  EXPECT_EQ(ReadFile(target).bytes, first);
  ASSERT_TRUE(WriteFileAtomic(target, ""));
  read = ReadFile(target);
  // An empty file is a successful read with no bytes, not a missing file.
  EXPECT_TRUE(read);
  EXPECT_EQ(read.bytes, "");
}

TEST(AtomicWrite, KeepsAnExistingFilesPermissions) {
  TempFolder dir;
  const auto target = dir / "prefs.json";
  Spit(target, "old");
  // A rename brings in the temporary file's own mode, so the old mode survives only if the writer
  // carries it over.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  ASSERT_TRUE(WriteFileAtomic(target, "new"));
  EXPECT_EQ(
      std::filesystem::status(target).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

TEST(ReadFile, TellsAMissingFileFromAnUnreadableOne) {
  TempFolder dir;
  struct Case {
    std::filesystem::path path;
    ReadStatus status;
  };
  std::filesystem::create_directory(dir / "folder");
  Spit(dir / "plain", "x");
  // A path that runs through a plain file counts as missing, since nothing can exist there. The
  // folder does exist but has no bytes to read.
  for (const Case& c :
       {Case{dir / "nothing.json", ReadStatus::Missing}, Case{dir / "nowhere" / "nothing.json", ReadStatus::Missing},
        Case{dir / "plain" / "below-a-file", ReadStatus::Missing}, Case{dir / "folder", ReadStatus::Unreadable}}) {
    ReadResult r = ReadFile(c.path);
    EXPECT_FALSE(r) << c.path;
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_NE(r.error.find(c.path.string()), std::string::npos) << r.error;
    EXPECT_TRUE(r.bytes.empty());
  }
}

// A writer killed at any point leaves the old file exactly as it was.
TEST(AtomicWrite, AKilledWriterLeavesTheOldFileIntact) {
  for (AtomicWriteStage stage : {AtomicWriteStage::Wrote, AtomicWriteStage::Synced}) {
    SCOPED_TRACE(stage == AtomicWriteStage::Wrote ? "killed while writing" : "killed before the rename");
    TempFolder dir;
    const auto target = dir / "SaveData.json";
    const std::string old = "{\"coin\":{\"amount\":10,\"max\":500}}";
    Spit(target, old);
    const std::string payload = BigPayload(8 << 20);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      // Set after the fork, so it exists only in the child's memory and the parent's own write
      // further down runs unhindered.
      SetAtomicWriteHookForTests([&](AtomicWriteStage s, size_t written) {
        // Stop half-way through the file (or once it is complete), tell the parent, wait to be killed.
        if (s == stage && (s == AtomicWriteStage::Synced || written >= payload.size() / 2)) {
          (void)!::write(pipeFds[1], "k", 1);
          // A loop, because pause returns whenever a signal handler has run.
          for (;;) ::pause();
        }
        return true;
      });
      WriteFileAtomic(target, payload);
      ::_exit(3);  // not reached
    }
    ::close(pipeFds[1]);
    char signal = 0;
    // The parent has closed its copy of the write end, so a child that exits early makes this read
    // return 0 instead of waiting forever.
    ASSERT_EQ(::read(pipeFds[0], &signal, 1), 1) << "the child finished without reaching the hook";
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Proves that the child died from the signal and did not finish the write and exit by itself.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(Slurp(target), old);
    // The interrupted write sits in a hidden temporary file beside the target.
    std::vector<std::filesystem::path> files = FilesIn(dir.GetPath());
    ASSERT_EQ(files.size(), 2u);
    const auto& temp = files[0] == target ? files[1] : files[0];
    EXPECT_TRUE(temp.filename().string().starts_with(".SaveData.json.tmp-")) << temp;
    auto size = std::filesystem::file_size(temp);
    if (stage == AtomicWriteStage::Wrote) {
      EXPECT_GE(size, payload.size() / 2);
      // Holds only while the writer calls the hook between pieces; a single call at the end would
      // already find all 8 MiB in the file.
      EXPECT_LT(size, payload.size());
    } else {
      EXPECT_EQ(size, payload.size());
    }
    // The leftover does not get in the way of the next write.
    ASSERT_TRUE(WriteFileAtomic(target, payload));
    EXPECT_EQ(Slurp(target), payload);
  }
}

TEST(AtomicWrite, AFailedStepReportsAndLeavesTheOldFile) {
  // Removes the hook even when an ASSERT returns early. The hook refers to a loop variable, so it
  // must not be called after the loop.
  HookReset resetHook;
  for (AtomicWriteStage failAt : {AtomicWriteStage::Wrote, AtomicWriteStage::Synced}) {
    TempFolder dir;
    const auto target = dir / "prefs.json";
    Spit(target, "old contents");
    // Returning false makes the write behave as if that stage had failed, while the other stage
    // passes.
    SetAtomicWriteHookForTests([&](AtomicWriteStage s, size_t) { return s != failAt; });
    LogCapture log;
    WriteResult r = WriteFileAtomic(target, BigPayload(300000));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    // One failure gives one log line, which carries both the path and the returned error text.
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_EQ(log.GetLines()[0].level, LogLevel::Error);
    EXPECT_NE(log.GetLines()[0].text.find(target.string()), std::string::npos) << log.GetLines()[0].text;
    EXPECT_NE(log.GetLines()[0].text.find(r.error), std::string::npos);
    EXPECT_EQ(Slurp(target), "old contents");
    EXPECT_EQ(FilesIn(dir.GetPath()), std::vector<std::filesystem::path>{target}) << "the temporary file is removed";
  }
}

TEST(AtomicWrite, AFailingRenameReportsAndCleansUp) {
  TempFolder dir;
  // A folder in the target's place cannot be renamed over.
  const auto target = dir / "SaveData.json";
  std::filesystem::create_directory(target);
  // Gives the folder contents, so that a writer which cleared the way for its rename would be
  // caught.
  Spit(target / "inside", "kept");
  LogCapture log;
  WriteResult r = WriteFileAtomic(target, "new");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("renaming"), std::string::npos) << r.error;
  EXPECT_EQ(log.GetLines().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(Slurp(target / "inside"), "kept");
  EXPECT_EQ(FilesIn(dir.GetPath()), std::vector<std::filesystem::path>{target});
}

TEST(AtomicWrite, AnUnwritableFolderReportsAndLeavesTheOldFile) {
  TempFolder dir;
  // Lets other users pass through the outer folder. Otherwise the child could fail there, before
  // it reaches the locked folder under test.
  std::filesystem::permissions(dir.GetPath(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
  const auto folder = dir / "data";
  std::filesystem::create_directory(folder);
  const auto target = folder / "SaveData.json";
  Spit(target, "old");
  ::chmod(folder.c_str(), 0555);
  // Permission bits do not stop the superuser, so the write runs as an ordinary user.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves only through _exit, so it never runs the destructors it shares with the
  // parent or the remaining tests. Its findings travel in the exit status, since an expectation
  // failing in the child would not reach the parent's results.
  if (child == 0) {
    // The group goes first, because a process that has given up root may no longer change it. A
    // run that is not root skips both calls.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(4);
    Log::SetPrinting(false);
    WriteResult r = WriteFileAtomic(target, "new");
    // The message must name both the failed step and the folder for the child to exit with 0.
    bool named =
        r.error.find("temporary file") != std::string::npos && r.error.find(folder.string()) != std::string::npos;
    ::_exit(r.ok ? 1 : named ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write succeeded, 2: unclear error, 4: could not drop privileges";
  EXPECT_EQ(Slurp(target), "old");
  EXPECT_EQ(FilesIn(folder), std::vector<std::filesystem::path>{target});
}
