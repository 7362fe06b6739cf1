#pragma once
// What the player must be told about saves, on screen and not only in the log: a
// save restored from its backup, one kept aside as damaged, saving turned off. Save
// pieces post here; each scene's banner (SaveNoticeBanner) takes and shows them. The
// notices belong to the running App: a new run starts with none.
#include <filesystem>
#include <string>
#include <vector>

class SaveNotice {
 public:
  // A notice to show; the same text waiting already is not added twice.
  static void Post(std::string text);
  // The notices waiting, oldest first; they are gone from here afterwards.
  static std::vector<std::string> Take();
  static bool HasWaiting();
  // Every notice posted since the App started.
  static const std::vector<std::string>& Posted();

  // "Your last save could not be read: continuing from the backup of 12:03" (the
  // backup's own time, local).
  static std::string FromBackupText(const std::filesystem::path& backup);
  // "Your last save could not be read: it is kept aside and the game starts afresh"
  static std::string LostText();
  // "Saving is off: the data folder cannot be written (Permission denied)"
  static std::string SavingOffText(const std::string& reason);
};
