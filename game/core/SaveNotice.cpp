#include "game/core/SaveNotice.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {
std::vector<std::string>& Waiting() {
  static std::vector<std::string> list;
  return list;
}
std::vector<std::string>& All() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

void SaveNotice::Post(std::string text) {
  auto& waiting = Waiting();
  if (std::find(waiting.begin(), waiting.end(), text) != waiting.end()) return;
  All().push_back(text);
  waiting.push_back(std::move(text));
}

std::vector<std::string> SaveNotice::Take() {
  std::vector<std::string> out;
  out.swap(Waiting());
  return out;
}

bool SaveNotice::HasWaiting() { return !Waiting().empty(); }

const std::vector<std::string>& SaveNotice::Posted() { return All(); }

std::string SaveNotice::FromBackupText(const std::filesystem::path& backup) {
  std::string when;
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(backup, ec);
  if (!ec) {
    const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        stamp - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(sys);
    std::tm local{};
    if (::localtime_r(&t, &local)) {
      char buf[8];
      if (std::strftime(buf, sizeof buf, "%H:%M", &local) > 0) when = buf;
    }
  }
  if (when.empty()) return "Your last save could not be read: continuing from its backup";
  return "Your last save could not be read: continuing from the backup of " + when;
}

std::string SaveNotice::LostText() {
  return "Your last save could not be read: it is kept aside and the game starts afresh";
}

std::string SaveNotice::SavingOffText(const std::string& reason) {
  return "Saving is off: the data folder cannot be written (" + reason + ")";
}

void SaveNotice::ResetForTests() {
  Waiting().clear();
  All().clear();
}
