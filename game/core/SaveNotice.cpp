/*
 * Holds the notices of the running App and builds their texts. Posting puts a text in two lists:
 * one that taking empties, and one that keeps the run's whole record. With no App running, a post
 * goes to the log and the readers see nothing.
 */
#include "game/core/SaveNotice.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/runtime/Log.h"
#include "engine/scene/App.h"

namespace {
// The run's notices, kept by its App across scene loads: the banner of the next scene
// shows what a save told in the one before.
struct Notices {
  std::vector<std::string> waiting;
  std::vector<std::string> all;
};
Notices* RunNotices() { return engine::App::HasCurrent() ? &engine::App::Current().RunData<Notices>() : nullptr; }
// Posted returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<std::string> kNone;
}  // namespace

void SaveNotice::Post(std::string text) {
  Notices* notices = RunNotices();
  if (!notices) {  // no run to show it in; the save's own log line tells it
    engine::Log::Infof("No game running to show: {}", text);
    return;
  }
  auto& waiting = notices->waiting;
  // Only waiting notices are compared: a text posted again after Take is shown again and recorded
  // twice.
  if (std::find(waiting.begin(), waiting.end(), text) != waiting.end()) return;
  notices->all.push_back(text);
  waiting.push_back(std::move(text));
}

std::vector<std::string> SaveNotice::Take() {
  std::vector<std::string> out;
  if (Notices* notices = RunNotices()) out.swap(notices->waiting);
  return out;
}

bool SaveNotice::HasWaiting() {
  const Notices* notices = RunNotices();
  return notices && !notices->waiting.empty();
}

const std::vector<std::string>& SaveNotice::Posted() {
  const Notices* notices = RunNotices();
  return notices ? notices->all : kNone;
}

std::string SaveNotice::FromBackupText(const std::filesystem::path& backup) {
  std::string when;
  std::error_code ec;
  // The error_code form does not throw; a backup that is missing or has no readable time gives the
  // text without one.
  const auto stamp = std::filesystem::last_write_time(backup, ec);
  if (!ec) {
    // File times may use another clock, so the file's age is carried over to the system clock: a
    // stamp ten minutes old becomes the system time less ten minutes.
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
