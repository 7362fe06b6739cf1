// The estimate that stands in for a font's metrics until the drawing installs them:
// widths, line breaks at spaces, cut words, and installing metrics of one's own.
#include <gtest/gtest.h>

#include "engine/text/TextMetrics.h"

using namespace engine;

TEST(EstimatedTextMetrics, BreaksLinesAsTheDrawingDoes) {
  const EstimatedTextMetrics m;
  struct Case {
    const char* text;
    float wrap;
    Vec2 size;  // at an em of 10: 6 a character, 11.7 a line
    int lines;
    bool cut;
  };
  const Case cases[] = {
      {"", 0, {0, 0}, 0, false},
      {"coins", 0, {30, 11.7f}, 1, false},
      {"two\nlines", 0, {30, 23.4f}, 2, false},
      {"drive to the trees", 60, {54, 23.4f}, 2, false},  // "drive to" / "the trees"
      {"drive to the trees", 0, {108, 11.7f}, 1, false},
      {"unbreakable", 30, {30, 35.1f}, 3, true},
      {"caf\xc3\xa9", 0, {24, 11.7f}, 1, false},  // four characters, five bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextBlock b = m.Measure(c.text, 10.0f, c.wrap);
    EXPECT_NEAR(b.size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(b.size.y, c.size.y, 1e-3f);
    EXPECT_EQ(b.lines, c.lines);
    EXPECT_EQ(b.splitsWord, c.cut);
  }
}

TEST(TextMetrics, InstalledMetricsStandInForTheEstimateUntilTakenAway) {
  struct Fixed : TextMetrics {
    TextBlock Measure(std::string_view, float, float) const override { return {Vec2(7.0f, 9.0f), 1, false}; }
  } fixed;
  EXPECT_NE(TextMetrics::Current().Measure("abc", 10.0f, 0.0f).size.x, 7.0f);
  TextMetrics::Install(&fixed);
  EXPECT_EQ(TextMetrics::Current().Measure("abc", 10.0f, 0.0f).size, Vec2(7.0f, 9.0f));
  TextMetrics::Install(nullptr);
  EXPECT_NEAR(TextMetrics::Current().Measure("abc", 10.0f, 0.0f).size.x, 18.0f, 1e-3f);
}
