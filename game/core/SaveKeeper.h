#pragma once
// Keeps one save file in the data folder the way the truck save is: written through
// a temporary file; the previous file kept as the backup, but only when it loads, so
// the backup is always the last save that loaded; a file that does not load moved
// aside as "<stem>.damaged-<time>.json" (never overwritten) and the backup tried in
// its place. What the player must know (a backup used, a file kept aside, saving
// off) goes to SaveNotice as well as to the log.
//
// The owner gives the reader: it parses and checks a text without applying it, and
// says in one line why a text does not load.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class SaveKeeper {
 public:
  using Reader = std::function<bool(std::string_view text, std::string& whyNot)>;

  // `fileName` e.g. "BeeSave.json" (backup "BeeSave.backup.json"); `what` names the
  // file in log lines ("save file", "bee colony's save").
  SaveKeeper(std::string fileName, std::string what, Reader reader);

  enum class Outcome {
    Missing,   // no file: a fresh game
    Loaded,    // the file loaded
    Restored,  // the file did not load and is kept aside; the backup loaded
    Lost,      // neither loaded (or there was no backup): a fresh game, the file kept aside
  };
  // Reads the file, else the backup. On Loaded or Restored `text` holds what loaded
  // (the reader accepted it last, so an owner that reads into a member may apply it).
  Outcome Load(std::string* text = nullptr);

  // Tests the data folder once per run of this object: a folder that cannot be
  // written turns saving off, with one warning and a notice. Also clears leftovers
  // of interrupted writes. Returns whether saving is on.
  bool CheckFolder();
  bool IsSavingEnabled() const { return savingEnabled_; }

  // Keeps the backup (by the rule above) and writes `text` atomically. False when
  // not written (saving off, or the write failed: logged).
  bool Write(std::string text);

  std::filesystem::path Path() const;
  std::filesystem::path BackupPath() const;
  const std::string& FileName() const { return fileName_; }

 private:
  enum class FileOutcome { Applied, Missing, Damaged };
  FileOutcome LoadOne(const std::filesystem::path& path, bool isBackup, std::string* text);
  void KeepBackup();
  static std::string MoveAside(const std::filesystem::path& path);

  std::string fileName_;
  std::string backupName_;
  std::string what_;
  Reader reader_;
  bool savingEnabled_ = true;
  bool folderChecked_ = false;
  // The file's text as this run last loaded or wrote it: known to load.
  std::string lastGoodText_;
};
