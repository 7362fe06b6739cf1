/*
 * Checks file reads and writes on a real folder: atomic replacement, appends, kept copies, files
 * moved aside and the clearing of leftover temporaries. The main question is what remains on disk
 * when a step fails or the writer is killed. For this, some tests set a hook that WriteFileAtomic
 * calls at its stages, where it can block or refuse to go on, and some run the writer in a forked
 * child. The hook is shared by the whole process, so a test that sets it in the parent must clear
 * it again. Tests list their own TempFolder afterwards, so a stray file shows up.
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

// Sorted, since a directory iterator promises no order and callers compare whole lists. Hidden
// files are listed too, which is how temporaries are noticed.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Gives the same text on each run. 7919 % 26 is 15, so a letter lies 15 places on from the one
// before, wrapping round: a, p, e and so on, through all 26 before it repeats.
std::string BigPayload(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7919) % 26);
  return s;
}

// Clears the hook on any return from the test, also when a failed ASSERT leaves early. Otherwise
// it would act on the writes of later tests.
struct HookReset {
  ~HookReset() { SetAtomicWriteHookForTests(nullptr); }
};

}  // namespace

TEST(AtomicWrite, ReplacesTheFileAndLeavesNothingElse) {
  TempFolder dir;
  const auto target = dir / "SaveData.json";
  // The length is given because the text holds a zero byte, where a plain literal would end: 6 + 1
  // + 5 + 1 + 9 = 22.
  const std::string first("binary\0bytes\n and more", 22);
  ASSERT_TRUE(WriteFileAtomic(target, first));
  // Shorter than the text before it, so old bytes left behind by overwriting in place would show
  // in the read.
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
  // An empty file is a successful read without bytes, unlike a missing one.
  EXPECT_TRUE(read);
  EXPECT_EQ(read.bytes, "");
}

TEST(AtomicWrite, KeepsAnExistingFilesPermissions) {
  TempFolder dir;
  const auto target = dir / "prefs.json";
  Spit(target, "old");
  // The new contents arrive in another file that is renamed over this one, so the mode, 0640 here,
  // has to be carried over to it.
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
  // A missing folder on the way, or a plain file in a folder's place, also counts as missing,
  // since no file can exist at such a path. The folder itself exists but cannot be read as a file.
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

TEST(ReadFile, RefusesAFileLargerThanAsked) {
  TempFolder dir;
  Spit(dir / "big", std::string(1000, 'x'));
  // The limit is inclusive: 1000 bytes pass at 1000 and are refused at 999, with no part of the
  // file handed over.
  EXPECT_TRUE(ReadFile(dir / "big", 1000));
  ReadResult r = ReadFile(dir / "big", 999);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.status, ReadStatus::Unreadable);
  EXPECT_TRUE(r.bytes.empty());
  EXPECT_NE(r.error.find("more than 999"), std::string::npos) << r.error;
}

// A writer killed at any point leaves the old file exactly as it was.
TEST(AtomicWrite, AKilledWriterLeavesTheOldFileIntact) {
  // Wrote is reported while the bytes go out, Synced when the temporary file is complete but not
  // yet renamed.
  for (AtomicWriteStage stage : {AtomicWriteStage::Wrote, AtomicWriteStage::Synced}) {
    SCOPED_TRACE(stage == AtomicWriteStage::Wrote ? "killed while writing" : "killed before the rename");
    TempFolder dir;
    const auto target = dir / "SaveData.json";
    const std::string old = "{\"coin\":{\"amount\":10,\"max\":500}}";
    Spit(target, old);
    // 8 << 20 is 8,388,608 bytes, enough for the writer to report progress before the end, which
    // the kill half-way needs.
    const std::string payload = BigPayload(8 << 20);

    // Through the pipe the child says that it has reached the hook; killing it after a fixed wait
    // could come too early or too late.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      // Set after the fork, so it exists in the child alone and the parent's own write further
      // down runs without it.
      SetAtomicWriteHookForTests([&](AtomicWriteStage s, size_t written) {
        // Stop half-way through the file (or once it is complete), tell the parent, wait to be killed.
        if (s == stage && (s == AtomicWriteStage::Synced || written >= payload.size() / 2)) {
          (void)!::write(pipeFds[1], "k", 1);
          // pause returns after a handled signal, so the loop keeps the child in place until it is
          // killed.
          for (;;) ::pause();
        }
        // True lets the write go on.
        return true;
      });
      WriteFileAtomic(target, payload);
      ::_exit(3);  // not reached
    }
    ::close(pipeFds[1]);
    char signal = 0;
    // Waits for the child's byte. The parent has closed its own write end, so a child that ends
    // early gives a read of 0 instead of an endless wait.
    ASSERT_EQ(::read(pipeFds[0], &signal, 1), 1) << "the child finished without reaching the hook";
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // The kill merely sends the signal; waiting makes sure the writer is gone before the folder is
    // examined.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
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
      // The child stopped at the first report of at least 4,194,304 bytes, so the file holds that
      // much but not the whole.
      EXPECT_GE(size, payload.size() / 2);
      EXPECT_LT(size, payload.size());
    } else {
      EXPECT_EQ(size, payload.size());
    }
    // The leftover does not get in the way of the next write, and the next start clears it away.
    ASSERT_TRUE(WriteFileAtomic(target, payload));
    EXPECT_EQ(Slurp(target), payload);
    // The one removed is the killed child's; the write just made left no temporary of its own.
    EXPECT_EQ(RemoveLeftoverTemporaries(target), 1);
    EXPECT_EQ(FilesIn(dir.GetPath()), std::vector<std::filesystem::path>{target});
    EXPECT_EQ(Slurp(target), payload);
  }
}

// The clean-up leaves alone a write that is still going on, in another process.
TEST(AtomicWrite, TheCleanUpLeavesAWriteInTheMakingAlone) {
  TempFolder dir;
  const auto target = dir / "SaveData.json";
  Spit(target, "old");
  // Fits the name pattern of the target's temporaries and has no writer, so it counts as a
  // leftover.
  Spit(dir / ".SaveData.json.tmp-left00", "a write killed long ago");
  // Belongs to another target, so a clean-up for SaveData.json must not touch it.
  Spit(dir / ".Other.json.tmp-left00", "another file's");
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    SetAtomicWriteHookForTests([&](AtomicWriteStage s, size_t) {
      // Stops where the new file is complete but still has its temporary name, so by name and
      // contents it could pass for a leftover.
      if (s == AtomicWriteStage::Synced) {
        (void)!::write(pipeFds[1], "k", 1);
        for (;;) ::pause();
      }
      return true;
    });
    WriteFileAtomic(target, "new");
    ::_exit(3);
  }
  ::close(pipeFds[1]);
  char signal = 0;
  ASSERT_EQ(::read(pipeFds[0], &signal, 1), 1);
  ::close(pipeFds[0]);
  EXPECT_EQ(RemoveLeftoverTemporaries(target), 1) << "only the one left long ago";
  EXPECT_EQ(FilesIn(dir.GetPath()).size(), 3u) << "the target, the other file's and the one in the making";
  ::kill(child, SIGKILL);
  int status = 0;
  // The second clean-up depends on the writer being gone, which the kill alone does not ensure
  // yet.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(RemoveLeftoverTemporaries(target), 1) << "its writer is gone now";
  EXPECT_EQ(FilesIn(dir.GetPath()), (std::vector<std::filesystem::path>{dir / ".Other.json.tmp-left00", target}));
  // The child stopped before the rename, so its text never reached the target.
  EXPECT_EQ(Slurp(target), "old");
}

TEST(AppendToFile, AFullDiskIsReportedAndLeavesNoHalfLine) {
  TempFolder dir;
  const auto journal = dir / "journal";
  ASSERT_TRUE(AppendToFile(journal, "one\n"));
  ASSERT_TRUE(AppendToFile(journal, "two\n"));
  EXPECT_EQ(Slurp(journal), "one\ntwo\n");
  // Writes to this Linux device fail as on a full disk. Where it does not exist, the plain appends
  // above have still been checked.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  LogCapture log;
  WriteResult r = AppendToFile("/dev/full", "three\n");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("writing failed"), std::string::npos) << r.error;
  // Differs from WriteFileAtomic, which logs its own failures.
  EXPECT_TRUE(log.GetLines().empty()) << "the caller says it";
}

TEST(MoveAside, KeepsTheFileUnderANameThatSaysSo) {
  TempFolder dir;
  const auto file = dir / "SaveData.backup.json";
  std::vector<std::filesystem::path> kept;
  // The rounds follow each other so quickly that a name made from the time alone could come up
  // twice.
  for (int i = 0; i < 3; ++i) {
    Spit(file, "bad " + std::to_string(i));
    std::string error;
    kept.push_back(MoveAside(file, error));
    ASSERT_FALSE(kept.back().empty()) << error;
    // The mark goes between stem and extension, so the file keeps its .json ending.
    EXPECT_TRUE(kept.back().filename().string().starts_with("SaveData.backup.damaged-")) << kept.back();
    EXPECT_EQ(kept.back().extension(), ".json");
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Slurp(kept[i]), "bad " + std::to_string(i)) << "none replaced another";
  std::string error;
  // An empty path means failure, with the reason in error.
  EXPECT_TRUE(MoveAside(dir / "missing.json", error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(KeepCopy, ReplacesTheCopyWhole) {
  TempFolder dir;
  Spit(dir / "SaveData.json", "first");
  ASSERT_TRUE(KeepCopy(dir / "SaveData.json", dir / "SaveData.backup.json"));
  ASSERT_TRUE(WriteFileAtomic(dir / "SaveData.json", "second"));
  EXPECT_EQ(Slurp(dir / "SaveData.backup.json"), "first") << "the copy keeps the old file's text";
  ASSERT_TRUE(KeepCopy(dir / "SaveData.json", dir / "SaveData.backup.json"));
  EXPECT_EQ(Slurp(dir / "SaveData.backup.json"), "second");
  // A missing source must leave the existing copy as it is, or a failed call would cost the last
  // copy.
  EXPECT_FALSE(KeepCopy(dir / "missing.json", dir / "SaveData.backup.json"));
  EXPECT_EQ(Slurp(dir / "SaveData.backup.json"), "second");
  EXPECT_EQ(FilesIn(dir.GetPath()).size(), 2u) << "no temporary file left";
}

TEST(AtomicWrite, AFailedStepReportsAndLeavesTheOldFile) {
  HookReset resetHook;
  for (AtomicWriteStage failAt : {AtomicWriteStage::Wrote, AtomicWriteStage::Synced}) {
    TempFolder dir;
    const auto target = dir / "prefs.json";
    Spit(target, "old contents");
    // False makes the write fail at the chosen stage, while the other stage passes.
    SetAtomicWriteHookForTests([&](AtomicWriteStage s, size_t) { return s != failAt; });
    LogCapture log;
    WriteResult r = WriteFileAtomic(target, BigPayload(300000));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    // One line carries both the target's path and the reason in the result, so a caller need not
    // log the failure again.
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
  // Shows whether the write cleared the folder out to make room for the file.
  Spit(target / "inside", "kept");
  LogCapture log;
  WriteResult r = WriteFileAtomic(target, "new");
  EXPECT_FALSE(r);
  // The rename is the last step, so by now a complete temporary file exists and has to be removed
  // again.
  EXPECT_NE(r.error.find("renaming"), std::string::npos) << r.error;
  EXPECT_EQ(log.GetLines().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(Slurp(target / "inside"), "kept");
  EXPECT_EQ(FilesIn(dir.GetPath()), std::vector<std::filesystem::path>{target});
}

TEST(AtomicWrite, AnUnwritableFolderReportsAndLeavesTheOldFile) {
  TempFolder dir;
  // The child may run as another user, who must be able to pass through the outer folder.
  // Otherwise it would fail there and not at the folder under test.
  std::filesystem::permissions(dir.GetPath(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
  const auto folder = dir / "data";
  std::filesystem::create_directory(folder);
  const auto target = folder / "SaveData.json";
  // Has to be written before the folder below loses its write permission.
  Spit(target, "old");
  ::chmod(folder.c_str(), 0555);
  // Permission bits do not stop the superuser, so the write runs as an ordinary user.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed first, because a process that has given up the superuser's id may no
    // longer change it. A run that is not the superuser's keeps its ids.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(4);
    // The failure is expected, so its log line is kept out of the test output.
    Log::SetPrinting(false);
    WriteResult r = WriteFileAtomic(target, "new");
    // A clear error names both the step, creating the temporary file, and the folder where it
    // failed.
    bool named =
        r.error.find("temporary file") != std::string::npos && r.error.find(folder.string()) != std::string::npos;
    ::_exit(r.ok ? 1 : named ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The verdict comes as an exit code, since a gtest failure recorded in the forked child would
  // not reach the parent.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write succeeded, 2: unclear error, 4: could not drop privileges";
  EXPECT_EQ(Slurp(target), "old");
  EXPECT_EQ(FilesIn(folder), std::vector<std::filesystem::path>{target});
}
