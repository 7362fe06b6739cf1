#include <gtest/gtest.h>

#include "ShowRuns.h"
#include "engine/text/ColorRuns.h"

using namespace engine;

namespace {
const Color kBase{0.2f, 0.3f, 0.4f, 1.0f};
const Color kRed = colors::kRed;
const Color kF14235 = Color::FromBytes(0xF1, 0x42, 0x35);
const Color kBlue = colors::kBlue;

using Runs = std::vector<ColorRun>;

}  // namespace

TEST(ColorRuns, SplitsTextByColourTags) {
  struct Case {
    const char* text;
    Runs expected;
  };
  const Case cases[] = {
      {"", {}},
      {"Coins 12", {{"Coins 12", kBase}}},
      {"<color=red>Missing Prefab Manager in Scene!!!</color>", {{"Missing Prefab Manager in Scene!!!", kRed}}},
      {"<color=#F14235>12</color> Workers", {{"12", kF14235}, {" Workers", kBase}}},
      {"<color=#f14235>12</color>", {{"12", kF14235}}},
      {"<color=#FF000080>half</color>", {{"half", Color::FromBytes(255, 0, 0, 128)}}},
      {"<color=\"red\">q</color>", {{"q", kRed}}},
      // Nested tags return to the outer colour when the inner one closes.
      {"a<color=red>b<color=#0000FF>c</color>d</color>e",
       {{"a", kBase}, {"b", kRed}, {"c", kBlue}, {"d", kRed}, {"e", kBase}}},
      // An unclosed tag colours to the end.
      {"x<color=red>abc", {{"x", kBase}, {"abc", kRed}}},
      // Adjacent runs of one colour merge.
      {"<color=red>a</color><color=RED>b</color>", {{"ab", kRed}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(SplitColorRuns(c.text, kBase)), Show(c.expected)) << c.text;
}

TEST(ColorRuns, MalformedTagsStayAsWritten) {
  struct Case {
    const char* text;
    Runs expected;
  };
  const Case cases[] = {
      {"a</color>b", {{"a</color>b", kBase}}},                // nothing open
      {"<color=>x</color>", {{"<color=>x</color>", kBase}}},  // no value, so the close is stray too
      {"<color=#12345>x", {{"<color=#12345>x", kBase}}},      // wrong length
      {"<color=#GG0000>x", {{"<color=#GG0000>x", kBase}}},    // not hex
      {"<color=nope>x", {{"<color=nope>x", kBase}}},          // unknown name
      {"<color=red x", {{"<color=red x", kBase}}},            // no '>'
      {"<b>bold</b>", {{"<b>bold</b>", kBase}}},              // other tags are not ours
      {"<<color=red>x</color>", {{"<", kBase}, {"x", kRed}}},
      {"1 < 2 <color=red>and</color> 3 > 2", {{"1 < 2 ", kBase}, {"and", kRed}, {" 3 > 2", kBase}}},
      // A bad tag inside a good one is text in the outer colour.
      {"<color=red>x<color=nope>y</color>z", {{"x<color=nope>y", kRed}, {"z", kBase}}},
      {"<", {{"<", kBase}}},
      {"<color=", {{"<color=", kBase}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(SplitColorRuns(c.text, kBase)), Show(c.expected)) << c.text;
  EXPECT_EQ(StripColorTags("<color=#F14235>7</color> Capacity</color>"), "7 Capacity</color>");
}
