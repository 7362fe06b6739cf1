/*
 * Loads and writes one save file together with its backup. A load tries the main file and turns to
 * the backup only when the main file is present but refused; a refused file is moved aside before
 * the next is tried. A write first turns the file now on disk into the backup, if it still loads,
 * and then replaces it. Loading and writing share the text last known to load, which lets a write
 * recognise its own previous file without parsing it again. Saving counts as on until the folder
 * check finds a problem, so that check belongs before the first write.
 */
#include "game/core/SaveKeeper.h"

#include "engine/runtime/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "game/core/SaveNotice.h"

namespace fs = std::filesystem;

namespace {
std::string BackupNameOf(const std::string& fileName) {
  const fs::path p(fileName);
  return p.stem().string() + ".backup" + p.extension().string();
}
}  // namespace

// Members are initialised in the order they are declared, so fileName_ must stay declared before
// backupName_, which is computed from it.
SaveKeeper::SaveKeeper(std::string fileName, std::string what, Reader reader)
    : fileName_(std::move(fileName)),
      backupName_(BackupNameOf(fileName_)),
      what_(std::move(what)),
      reader_(std::move(reader)) {}

fs::path SaveKeeper::Path() const { return engine::DataFolder::File(fileName_); }
fs::path SaveKeeper::BackupPath() const { return engine::DataFolder::File(backupName_); }

bool SaveKeeper::CheckFolder() {
  if (folderChecked_) return savingEnabled_;
  // Set before the test, so later calls return the stored answer and the warning and notice come
  // once.
  folderChecked_ = true;
  const std::string problem = engine::DataFolder::WriteProblem();
  if (!problem.empty()) {
    savingEnabled_ = false;
    engine::Log::Warningf("Saving is off: the data folder '{}' cannot be written ({})",
                          engine::DataFolder::Location().string(), problem);
    SaveNotice::Post(SaveNotice::SavingOffText(problem));
  }
  // Writes cut short by a kill or a power cut leave their temporary files.
  if (!Path().empty()) {
    engine::RemoveLeftoverTemporaries(Path());
    engine::RemoveLeftoverTemporaries(BackupPath());
  }
  return savingEnabled_;
}

// Returns a clause for the caller's log line in both cases; when the move fails the file stays
// under its own name.
std::string SaveKeeper::MoveAside(const fs::path& path) {
  std::string error;
  fs::path aside = engine::MoveAside(path, error);
  if (aside.empty()) return "it could not be moved aside (" + error + ") and is left where it is";
  return "it is kept as '" + aside.filename().string() + "'";
}

SaveKeeper::FileOutcome SaveKeeper::LoadOne(const fs::path& path, bool isBackup, std::string* text) {
  engine::ReadResult read = engine::ReadFile(path);
  if (read.status == engine::ReadStatus::Missing) return FileOutcome::Missing;
  std::string why;
  if (!read) why = "it cannot be read (" + read.error + ")";
  if (read && reader_(read.bytes, why)) {
    // The reader only views these bytes, so they are moved out after it has accepted them.
    lastGoodText_ = std::move(read.bytes);
    if (text) *text = lastGoodText_;
    return FileOutcome::Applied;
  }
  // MoveAside runs as an argument of this log call, so dropping the line would also leave the
  // damaged file in place.
  engine::Log::Errorf("The {}{} '{}' is not loaded: {}; {}; {}", isBackup ? "backup of the " : "", what_, path.string(),
                      why, MoveAside(path), isBackup ? "the game starts afresh" : "the backup is tried");
  return FileOutcome::Damaged;
}

SaveKeeper::Outcome SaveKeeper::Load(std::string* text) {
  const fs::path main = Path();
  if (main.empty()) return Outcome::Missing;
  switch (LoadOne(main, false, text)) {
    case FileOutcome::Applied:
      return Outcome::Loaded;
    case FileOutcome::Missing:
      // A missing main file means a fresh game even if a backup exists.
      return Outcome::Missing;
    case FileOutcome::Damaged:
      break;
  }
  // The backup's time is the one the player is told, read before anything moves it.
  const std::string fromBackup = SaveNotice::FromBackupText(BackupPath());
  switch (LoadOne(BackupPath(), true, text)) {
    case FileOutcome::Applied:
      SaveNotice::Post(fromBackup);
      return Outcome::Restored;
    case FileOutcome::Missing:
      engine::Log::Warningf("There is no backup of the {}; the game starts afresh", what_);
      break;
    case FileOutcome::Damaged:
      break;
  }
  SaveNotice::Post(SaveNotice::LostText());
  return Outcome::Lost;
}

void SaveKeeper::KeepBackup() {
  const fs::path main = Path();
  engine::ReadResult read = engine::ReadFile(main);
  if (read.status == engine::ReadStatus::Missing) return;
  // Only a file that loads may become the backup; one that does not is kept aside,
  // as it is not ours to overwrite.
  std::string why = read ? std::string() : "it cannot be read (" + read.error + ")";
  // Equal bytes skip the reader; a file that differs from the text last loaded or written must
  // pass it first, so the reader can also run during a write.
  if (read && ((!lastGoodText_.empty() && read.bytes == lastGoodText_) || reader_(read.bytes, why))) {
    // A failed copy is only logged, and the new save is still written.
    if (engine::WriteResult kept = engine::KeepCopy(main, BackupPath()); !kept)
      engine::Log::Warningf("The previous save could not be kept as '{}': {}", BackupPath().string(), kept.error);
    return;
  }
  engine::Log::Errorf("The {} '{}' does not load ({}); {}; the backup stays as it is", what_, main.string(), why,
                      MoveAside(main));
}

bool SaveKeeper::Write(std::string text) {
  if (!savingEnabled_) return false;
  const fs::path path = Path();
  if (path.empty()) return false;
  KeepBackup();
  // The atomic write logs its own failure.
  if (!engine::WriteFileAtomic(path, text)) return false;
  // Updated only after the write succeeded, so after a failure it still describes the earlier good
  // save.
  lastGoodText_ = std::move(text);
  return true;
}
