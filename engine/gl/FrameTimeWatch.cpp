/*
 * Skips the first frame times, collects a fixed number more, then settles on a verdict from their
 * median, which holds until Restart.
 */
#include "engine/gl/FrameTimeWatch.h"

#include <algorithm>

namespace engine::gl {

FrameTimeWatch::Verdict FrameTimeWatch::Add(float seconds) {
  if (verdict_ != Verdict::Measuring) return verdict_;
  if (skipped_ < options_.skipFrames) {
    ++skipped_;
    return verdict_;
  }
  times_.push_back(seconds);
  if (static_cast<int>(times_.size()) < std::max(1, options_.measureFrames)) return verdict_;
  std::vector<float> sorted = times_;
  const auto middle = sorted.begin() + static_cast<long>(sorted.size() / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  median_ = *middle;
  // By default the limit is 1.5 / 60 = 0.025 s, which the median must exceed to miss badly.
  verdict_ = median_ > options_.budgetSeconds * options_.badFactor ? Verdict::MissesBadly : Verdict::KeepsUp;
  times_.clear();
  return verdict_;
}

void FrameTimeWatch::Restart() {
  times_.clear();
  skipped_ = 0;
  median_ = 0.0f;
  verdict_ = Verdict::Measuring;
}

}  // namespace engine::gl
