/*
 * Checks that a label hands its markup back unchanged while splitting it into coloured runs for
 * display, and that switching rich text off shows the tags as plain characters.
 */
#include <gtest/gtest.h>

#include "../text/ShowRuns.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ColorRuns.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {
const Color kBase{0.2f, 0.3f, 0.4f, 1.0f};
const Color kF14235 = Color::FromBytes(0xF1, 0x42, 0x35);

using Runs = std::vector<ColorRun>;

}  // namespace

TEST(TextLabel, KeepsItsTextAndRecolours) {
  App app;
  SceneObject& o = SceneObject::Create("Label");
  TextLabel& label = o.AddComponent<TextLabel>("<color=#F14235>{0}</color> Workers");
  EXPECT_EQ(label.GetText(), "<color=#F14235>{0}</color> Workers") << "the format reads back as written";
  EXPECT_FALSE(label.IsRaycastTarget()) << "labels do not block touches by default";

  // The tag colours just the 3, so the text splits into two runs.
  label.SetText("<color=#F14235>3</color> Workers");
  label.SetColor(kBase);
  EXPECT_EQ(Show(label.GetRuns()), Show({{"3", kF14235}, {" Workers", kBase}})) << "the label colour is the base";
  EXPECT_EQ(label.GetDisplayText(), "3 Workers");

  label.SetRichText(false);
  EXPECT_EQ(label.GetDisplayText(), "<color=#F14235>3</color> Workers");
  // With tags no longer parsed there is nothing to split on, leaving one run.
  ASSERT_EQ(label.GetRuns().size(), 1u);
}
