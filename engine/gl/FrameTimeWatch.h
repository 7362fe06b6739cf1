#pragma once
// Watches the first seconds of a windowed run's frame times and says once whether
// the machine keeps up with the frame rate or misses it badly, so a run can drop to
// cheaper drawing by itself. The first frames (start-up, uploads, a loading screen)
// are left out; the verdict goes by the median of the frames after them, so a few
// slow frames (a scene load, a hiccup of the system) do not decide it.
#include <vector>

namespace engine::gl {

class FrameTimeWatch {
 public:
  struct Options {
    int skipFrames = 180;     // left out at the start
    int measureFrames = 180;  // then judged over these
    float budgetSeconds = 1.0f / 60.0f;
    float badFactor = 1.5f;  // a median past budget x this misses badly (under 40 fps at 60)
  };
  enum class Verdict { Measuring, KeepsUp, MissesBadly };

  FrameTimeWatch() = default;
  explicit FrameTimeWatch(const Options& options) : options_(options) {}

  // One frame's time in seconds. Returns the verdict; once decided it stays.
  Verdict Add(float seconds);
  Verdict GetVerdict() const { return verdict_; }
  // The median frame time judged (seconds), once decided.
  float GetMedian() const { return median_; }
  // Starts over (the drawing changed, the watch is wanted again).
  void Restart();

 private:
  Options options_;
  std::vector<float> times_;
  int skipped_ = 0;
  float median_ = 0.0f;
  Verdict verdict_ = Verdict::Measuring;
};

}  // namespace engine::gl
