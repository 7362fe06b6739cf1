// One wave of a release: a bee per target that still has bees to come, a turn
// kept by a target that could not take one, and the end when targets go away.
#include <gtest/gtest.h>

#include <vector>

#include "game/modes/bee/colony/ReleasePlan.h"

namespace {

TEST(ReleasePlanWave, SendsOnePerTargetKeepsRefusedTurnsAndStopsWhenTargetsGo) {
  std::vector<int> counts{2, 0, 1};
  std::vector<size_t> tried;
  const auto sendAllButSecond = [&](size_t j) {
    tried.push_back(j);
    return j != 2;  // the third target cannot take a bee this time
  };
  EXPECT_TRUE(ReleasePlan::Wave(counts, 3, sendAllButSecond));
  EXPECT_EQ(tried, (std::vector<size_t>{0, 2})) << "a target with none to come is not tried";
  EXPECT_EQ(counts, (std::vector<int>{1, 0, 1})) << "a refused turn keeps its bee to come";

  tried.clear();
  EXPECT_FALSE(ReleasePlan::Wave(counts, 1, sendAllButSecond)) << "the plan outruns the targets: the release ends";
  EXPECT_EQ(tried, (std::vector<size_t>{0}));
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 1}));
}

}  // namespace
