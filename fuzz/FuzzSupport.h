#pragma once
// What the fuzz targets share: a scratch folder on a memory file system (the
// targets write and sync files on every input), whole-file reads and writes, and
// a check that stops the run with a readable reason.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace fuzz {

namespace fs = std::filesystem;

// A fresh folder for this process, under /dev/shm when there is one. A run that
// stops at a finding leaves its folder; the next one clears those of processes
// that are gone (a long run in fork mode starts hundreds).
inline fs::path ScratchFolder(std::string_view name) {
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  const std::string prefix = "islehaul-fuzz-" + std::string(name) + "-";
  for (const auto& e : fs::directory_iterator(base, ec)) {
    const std::string file = e.path().filename().string();
    if (!file.starts_with(prefix)) continue;
    const std::string pid = file.substr(prefix.size());
    if (!pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos && !fs::exists("/proc/" + pid, ec))
      fs::remove_all(e.path(), ec);
  }
  fs::path dir = base / (prefix + std::to_string(::getpid()));
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  static const fs::path* last = nullptr;
  last = new fs::path(dir);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(*last, ignored);
  });
  return dir;
}

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteAll(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", p.c_str());
    std::abort();
  }
}

// Removes everything inside `dir`.
inline void EmptyFolder(const fs::path& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

// True when some file in `dir` holds exactly `bytes`.
inline bool SomeFileHolds(const fs::path& dir, std::string_view bytes) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && e.file_size(ec) == bytes.size() && ReadAll(e.path()) == bytes) return true;
  return false;
}

// A broken property: the input that shows it is kept by the fuzzer as a crash.
[[noreturn]] inline void Fail(const std::string& why) {
  std::fprintf(stderr, "\nfuzz property broken: %s\n", why.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Check(bool ok, const std::string& why) {
  if (!ok) Fail(why);
}

}  // namespace fuzz
