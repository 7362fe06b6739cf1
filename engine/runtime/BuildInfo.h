#pragma once
// Facts about this build. Development builds show testing aids (the debug coin
// button, for instance); release builds do not.
namespace engine {

class BuildInfo {
 public:
  static bool IsDevelopment() { return development_; }
  // Tests and the command line may switch it.
  static void SetDevelopment(bool on) { development_ = on; }

 private:
#ifdef ENGINE_DEVELOPMENT_BUILD
  static inline bool development_ = true;
#else
  static inline bool development_ = false;
#endif
};

}  // namespace engine
