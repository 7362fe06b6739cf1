// The truck game's HUD laid out on a phone-sized screen held both ways (1920 x 1080
// and 1080 x 1920): every text fits its box, every button is a finger's width
// (9 mm) at least, nothing leaves the screen and the standing panels keep apart.
// Text is measured with the font the game draws with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/gl/Atlas.h"
#include "engine/gl/Font.h"
#include "engine/gl/StyledText.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/Currency.h"
#include "game/core/CurrencyDB.h"
#include "scenes/Scenes.h"

namespace {

using engine::Vec2;

// A phone of the common size: 1080 pixels across its short side, 68 mm wide.
constexpr float kPixelsPerMm = 1080.0f / 68.0f;
// At 1080 / 68, about 15.9 pixels per millimetre, this comes to about 143 pixels.
constexpr float kFingerMm = 9.0f;

// One screen to test. The name becomes part of the test's name and of its data folder, so it must
// be unique and hold only letters, digits or underscores.
struct Shape {
  const char* name;
  Vec2 size;
};
// GoogleTest finds this by argument type, so it has to stay in the namespace of Shape; without it
// a failure would print the parameter as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.size.x << " x " << s.size.y; }

// Loads the truck game once per test at the parameter's screen size and brings its HUD into the
// fullest state before the test body runs. The font and its atlas are shared by the whole suite
// and serve only for measuring text.
class TruckHud : public ::testing::TestWithParam<Shape> {
 protected:
  // Runs once for the suite. A failed load is kept in loaded_ and not asserted, so that each test
  // can skip itself.
  static void SetUpTestSuite() {
    atlas_ = new engine::gl::Atlas(1024, 1024);
    font_ = new engine::gl::Font();
    std::string error;
    loaded_ = font_->Load(engine::gl::kDefaultFontPath, *atlas_, error);
  }
  static void TearDownTestSuite() {
    // The font was loaded into the atlas, so it goes first.
    delete font_;
    delete atlas_;
  }
  void SetUp() override {
    // A skip here leaves out the test body, but TearDown still runs, so it has to cope with a null
    // app_ and an empty dataDir_.
    if (!loaded_) GTEST_SKIP() << "no font at " << engine::gl::kDefaultFontPath;
    engine::Log::SetPrinting(false);
    // One folder per test process: ctest runs the cases side by side, and one case's
    // clean-up must not take another's save away mid-run.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("islehaul-hud-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    engine::DataFolder::SetOverride(dataDir_);
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
    // Set before the app and the scene exist, so the HUD is built for this shape from the start.
    engine::Screen::SetSize(GetParam().size);
    app_ = std::make_unique<engine::App>();
    ASSERT_TRUE(app_->LoadScene("WoodCollect"));
    // One second of play lets the scene settle before ShowEverything overrides what is shown;
    // otherwise the scene's own start could hide parts again.
    for (int i = 0; i < 60; ++i) app_->Frame(1.0f / 60.0f);
    ShowEverything();
    // Parts just switched on and texts just changed need frames to be laid out before a test
    // measures them.
    for (int i = 0; i < 2; ++i) app_->Frame(1.0f / 60.0f);
  }
  void TearDown() override {
    app_.reset();
    engine::AssetStore::ResetForTests();
    engine::AssetStore::SetRoot({});
    // The screen size is global, so it is put back for tests of other suites in the same process.
    engine::Screen::SetSize(Vec2(1280.0f, 720.0f));
    std::filesystem::remove_all(dataDir_);
  }

  engine::SceneObject* At(const std::string& path) { return app_->GetWorld().GetActiveScene().FindByPath(path); }

  // Every part of the HUD that can show, at once, with the widest numbers it meets.
  void ShowEverything() {
    // Parts that are not found are passed over here; the minimum counts in the tests catch a HUD
    // that has lost many of them.
    for (const char* path :
         {"Canvas/ShopPanel", "Canvas/TaskPanel", "Canvas/TaskWidget", "Canvas/FullSign", "Canvas/FixTruckButton",
          "Canvas/AddCoinsButton", "Canvas/CoinPanel/ShopMark", "Canvas/LoadGauge/RockIcon"})
      if (engine::SceneObject* o = At(path)) o->SetActive(true);
    for (const char* row : {"SpeedRow", "CapacityRow", "WorkersRow", "ToolRow"}) {
      const std::string base = std::string("Canvas/ShopPanel/") + row;
      if (engine::SceneObject* o = At(base + "/MaxDetail")) o->SetActive(true);
      if (engine::SceneObject* o = At(base + "/BuyButton/Max")) o->SetActive(true);
      // Five digits written straight into the label, to test the width without buying anything.
      if (engine::SceneObject* o = At(base + "/BuyButton/Price/Text"))
        o->GetComponent<engine::TextLabel>()->SetText("99999");
    }
    if (Currency* coin = CurrencyDB::Instance()->GetCurrencyByID("coin")) coin->SetAmount(999999);
  }

  std::unique_ptr<engine::App> app_;
  std::filesystem::path dataDir_;
  static engine::gl::Atlas* atlas_;
  static engine::gl::Font* font_;
  static bool loaded_;
};

engine::gl::Atlas* TruckHud::atlas_ = nullptr;
engine::gl::Font* TruckHud::font_ = nullptr;
bool TruckHud::loaded_ = false;

// Builds the path from the object upwards, putting each parent's name in front: "Text", then
// "Price/Text", and so on until the root, "Canvas", leads. The result has the form that FindByPath
// takes.
std::string PathOf(const engine::SceneObject& o) {
  std::string p = o.GetName();
  for (const engine::Transform* t = o.GetTransform().GetParent(); t; t = t->GetParent())
    p = t->GetSceneObject().GetName() + "/" + p;
  return p;
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
// The slash leaves out the canvas itself and roots whose names merely begin with "Canvas".
bool UnderCanvas(const engine::SceneObject& o) { return PathOf(o).rfind("Canvas/", 0) == 0; }

TEST_P(TruckHud, EveryTextFitsItsBox) {
  int checked = 0;
  for (engine::TextLabel* label : engine::FindComponents<engine::TextLabel>()) {
    if (!UnderCanvas(label->GetSceneObject()) || label->GetDisplayText().empty()) continue;
    const engine::Rect box = engine::UiRect::Of(label->GetSceneObject()).GetRect();
    engine::gl::TextLayoutOptions opt;
    opt.size = label->GetFontSize();
    // Lines break at the box's width, so a text that is too long mostly grows in height and is
    // caught by the bottom and top checks; a single word too wide to break is left to the side
    // checks.
    opt.wrap = true;
    const auto glyphs = engine::gl::LayoutText(*font_, engine::gl::FromRuns(label->GetRuns()), box.GetSize(), opt);
    // Glyph quads reach past the ink by the distance field's border, and a little
    // further for letters that lean out of their advance ("T" at a line's start).
    const float pad = opt.size / engine::gl::Font::kBakeSize * engine::gl::Font::kSpread + 0.08f * opt.size;
    // Starts inside out, so the first glyph sets all four bounds.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& g : glyphs) {
      left = std::min(left, g.min.x), right = std::max(right, g.max.x);
      bottom = std::min(bottom, g.min.y), top = std::max(top, g.max.y);
    }
    // Without glyphs the bounds keep their starting values, which would pass every check below and
    // be counted as a text that fits.
    if (glyphs.empty()) continue;
    ++checked;
    const std::string what = PathOf(label->GetSceneObject()) + " \"" + label->GetDisplayText() + "\"";
    EXPECT_GE(left, -pad) << what;
    EXPECT_LE(right, box.GetWidth() + pad) << what;
    EXPECT_GE(bottom, -pad) << what << " has more lines than its box holds";
    EXPECT_LE(top, box.GetHeight() + pad) << what << " has more lines than its box holds";
  }
  // Guards against passing on nothing: without a minimum, a HUD that failed to appear would have
  // no text to fail on.
  EXPECT_GT(checked, 40) << "the whole HUD was looked at";
}

TEST_P(TruckHud, ButtonsAreAFingerWideAndEverythingIsOnScreen) {
  const float finger = kFingerMm * kPixelsPerMm;
  const engine::Rect screen{Vec2(0.0f), GetParam().size};
  int buttons = 0;
  for (engine::Button* b : engine::FindComponents<engine::Button>()) {
    if (!UnderCanvas(b->GetSceneObject())) continue;
    ++buttons;
    const engine::Rect r = engine::UiRect::Of(b->GetSceneObject()).GetScreenRect();
    // The shorter side decides: a button of 400 x 100 pixels fails, since 100 is under the 143 or
    // so that a finger needs.
    EXPECT_GE(std::min(r.GetWidth(), r.GetHeight()), finger)
        << PathOf(b->GetSceneObject()) << " is " << r.GetWidth() / kPixelsPerMm << " x " << r.GetHeight() / kPixelsPerMm
        << " mm";
  }
  EXPECT_GE(buttons, 12) << "shop, its close and rows, task widget, panel and rows, fix, coins";
  for (engine::Image* image : engine::FindComponents<engine::Image>()) {
    if (!UnderCanvas(image->GetSceneObject())) continue;
    const engine::Rect r = engine::UiRect::Of(image->GetSceneObject()).GetScreenRect();
    // Half a pixel of slack for rounding: on a screen 1920 wide, a right edge at 1920.5 still
    // passes.
    EXPECT_TRUE(r.min.x >= screen.min.x - 0.5f && r.min.y >= screen.min.y - 0.5f && r.max.x <= screen.max.x + 0.5f &&
                r.max.y <= screen.max.y + 0.5f)
        << PathOf(image->GetSceneObject()) << " leaves the screen";
  }
}

TEST_P(TruckHud, StandingPanelsDoNotCoverOneAnother) {
  // What can show during play at the same time, the panels that open on a tap aside.
  const char* parts[] = {"Canvas/CoinPanel",  "Canvas/LoadGauge",    "Canvas/ToolLevel",
                         "Canvas/TaskWidget", "Canvas/FullSign",     "Canvas/FixTruckButton",
                         "Canvas/ShopButton", "Canvas/FillStepHint", "Canvas/AddCoinsButton"};
  std::vector<std::pair<std::string, engine::Rect>> rects;
  for (const char* path : parts) {
    engine::SceneObject* o = At(path);
    // Ends the test on a missing part, which also covers the second lookup below, where the result
    // is dereferenced unchecked.
    ASSERT_NE(o, nullptr) << path;
    o->SetActive(true);
  }
  // The parts must be laid out after being switched on, so their rectangles are taken only after
  // this frame.
  app_->Frame(1.0f / 60.0f);
  for (const char* path : parts) rects.emplace_back(path, engine::UiRect::Of(*At(path)).GetScreenRect());
  // The inner loop starts past the outer one, so each pair is compared once and no part with
  // itself: nine parts give 36 pairs.
  for (size_t a = 0; a < rects.size(); ++a)
    for (size_t b = a + 1; b < rects.size(); ++b) {
      const engine::Rect& p = rects[a].second;
      const engine::Rect& q = rects[b].second;
      // Two rectangles overlap only when their spans cross on both axes. The comparisons are
      // strict, so touching is allowed: spans 0 to 100 and 100 to 200 fail 100 < 100.
      const bool overlap = p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
      EXPECT_FALSE(overlap) << rects[a].first << " and " << rects[b].first;
    }
}

// Runs each of the three tests for both shapes, six cases in all, and names each case after its
// shape instead of a number.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, TruckHud,
                         ::testing::Values(Shape{"Landscape", Vec2(1920.0f, 1080.0f)},
                                           Shape{"Portrait", Vec2(1080.0f, 1920.0f)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
