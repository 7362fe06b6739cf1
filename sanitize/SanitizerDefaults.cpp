// Defaults the sanitizer run-times ask the program for at start-up. Only programs
// link this file (shared libraries would not be asked).

extern "C" {

// Leak checks on, and the stricter address checks that cost little.
__attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=1:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1";
}

__attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";  // a report stops the program, with its stack
}

// Leaks inside system libraries that this code cannot free; each is named by the
// library that allocates and keeps the memory. Nothing of our own goes here.
__attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return
      // D-Bus: the connection SDL opens at start-up (for screen savers and input
      // methods) keeps its buffers for the life of the process.
      "leak:libdbus-1.so\n";
}
}
