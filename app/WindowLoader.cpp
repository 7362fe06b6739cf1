// Loads the windowed front end from the module beside the program, so that headless
// runs never load the window, GL or SDL libraries.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/FrontEnd.h"

namespace islehaul {
namespace {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int LaunchWindowed(const FrontEndOptions& options) {
  // A fixed place next to the program: nothing from outside chooses what is loaded.
  const std::filesystem::path module = ProgramFolder() / "libislehaul_window.so";
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "islehaul: no windowed front end in this build (%s); run with --headless\n", dlerror());
    return 2;
  }
  using Entry = int (*)(const FrontEndOptions*);
  auto run = reinterpret_cast<Entry>(dlsym(handle, "islehaul_run_windowed"));
  if (!run) {
    std::fprintf(stderr, "islehaul: %s has no windowed front end entry\n", module.c_str());
    return 2;
  }
  // The module stays loaded until exit: its objects may be torn down at exit.
  return run(&options);
}

}  // namespace islehaul
