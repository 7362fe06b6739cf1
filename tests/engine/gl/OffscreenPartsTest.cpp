// The parts that need no display: text layout, icons, culling maths, PNG files and
// the mapping of SDL events to game input.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gl/Atlas.h"
#include "engine/gl/FlatShading.h"
#include "engine/gl/Font.h"
#include "engine/gl/FrameTimeWatch.h"
#include "engine/gl/Frustum.h"
#include "engine/gl/Icons.h"
#include "engine/gl/Pixels.h"
#include "engine/gl/SdlInput.h"
#include "engine/gl/StyledText.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Sprite.h"

namespace {

using namespace engine;
using namespace engine::gl;

// Feeds small hand-made inputs to the CPU side of the renderer and compares the results with
// numbers worked out beforehand. The font cases share one atlas and one font, loaded once for the
// suite, and skip together if that load fails; the other tests build their own state. In the input
// cases, made-up SDL events go in through HandleEvent and show up in an InputFrame at the next
// Sample, so the order of events and samples is part of what is tested. The frame time cases count
// their Add calls exactly against the options they set.
class FontTest : public ::testing::Test {
 protected:
  // Runs once before the first font test, so the glyphs are baked a single time. A failed load is
  // only recorded here; SetUp turns it into a skip for each test.
  static void SetUpTestSuite() {
    atlas_ = new Atlas(1024, 1024);
    font_ = new Font();
    std::string error;
    loaded_ = font_->Load(kDefaultFontPath, *atlas_, error);
    error_ = error;
  }
  static void TearDownTestSuite() {
    delete font_;
    delete atlas_;
  }
  void SetUp() override {
    if (!loaded_) GTEST_SKIP() << "no DejaVu Sans: " << error_;
  }
  static StyledText Plain(const std::string& s, Vec4 c = Vec4(1.0f)) {
    StyledText t;
    t.Append(s, c);
    return t;
  }
  struct Box {
    Vec2 min, max;
  };
  static Box Extent(const std::vector<PlacedGlyph>& g) {
    // Starts inside out, so the first glyph sets both corners. With no glyphs it stays at 1e9 and
    // -1e9, which makes a bound such as left < 4 fail rather than pass by accident.
    Box r{Vec2(1e9f), Vec2(-1e9f)};
    for (const PlacedGlyph& p : g) {
      r.min = glm::min(r.min, p.min);
      r.max = glm::max(r.max, p.max);
    }
    return r;
  }
  // The distance field's border is a fixed number of pixels at the bake size, so it shrinks or
  // grows with the text size: at half the bake size a quad reaches half of kSpread past the ink.
  static float Pad(float size) { return size / Font::kBakeSize * Font::kSpread; }
  static Atlas* atlas_;
  static Font* font_;
  static bool loaded_;
  static std::string error_;
};
Atlas* FontTest::atlas_ = nullptr;
Font* FontTest::font_ = nullptr;
bool FontTest::loaded_ = false;
std::string FontTest::error_;

TEST_F(FontTest, AlignmentPlacesTheBlockInTheBox) {
  const Vec2 box(400, 100);
  TextLayoutOptions opt;
  opt.size = 30;
  StyledText text = Plain("Hello");
  for (HAlign h : {HAlign::Left, HAlign::Center, HAlign::Right})
    for (VAlign v : {VAlign::Top, VAlign::Middle, VAlign::Bottom}) {
      opt.hAlign = h;
      opt.vAlign = v;
      Box e = Extent(LayoutText(*font_, text, box, opt));
      // Layout coordinates run upwards from the box's bottom-left corner, so the gap at the top is
      // measured from max.y and the one at the bottom is min.y itself.
      float left = e.min.x, right = box.x - e.max.x, bottom = e.min.y, top = box.y - e.max.y;
      SCOPED_TRACE(testing::Message() << "h " << int(h) << " v " << int(v));
      if (h == HAlign::Left) {
        EXPECT_LT(left, 4.0f);
      }
      if (h == HAlign::Right) {
        EXPECT_LT(right, 4.0f);
      }
      if (h == HAlign::Center) {
        EXPECT_NEAR(left, right, 3.0f);
      }
      if (v == VAlign::Top) {
        EXPECT_LT(top, 10.0f);
      }
      if (v == VAlign::Bottom) {
        EXPECT_LT(bottom, 10.0f);
      }
      if (v == VAlign::Middle) {
        EXPECT_NEAR(top, bottom, 8.0f);
      }
      // Glyph quads reach past the ink by the distance field's border.
      EXPECT_GT(left, -Pad(opt.size) - 0.5f);
      // Together with the check on the left this allows the border plus half a pixel of overhang
      // and no more, so text that slid out of the box would be caught.
      EXPECT_GT(bottom, -Pad(opt.size) - 0.5f);
    }
}

TEST_F(FontTest, WrappingBreaksAtSpacesWithinTheWidth) {
  TextLayoutOptions opt;
  opt.size = 20;
  opt.wrap = true;
  StyledText text = Plain("one two three four five six seven");
  Vec2 box(120, 200);
  std::vector<PlacedGlyph> g = LayoutText(*font_, text, box, opt);
  Box e = Extent(g);
  // A line's ink must fit the 120 pixel width, but the last quad may still reach past it by its
  // border.
  EXPECT_LE(e.max.x, box.x + Pad(opt.size));
  // More than 50 pixels of height at size 20 cannot come from one or two tightly set lines, while
  // the unwrapped text below must stay under 25.
  EXPECT_GT(e.max.y - e.min.y, 2.5f * 20.0f) << "several lines";
  // Without wrapping it is one long line.
  opt.wrap = false;
  Box one = Extent(LayoutText(*font_, text, box, opt));
  // The same text needs over 240 pixels on one line, which proves that the width limit above
  // really forced the breaks.
  EXPECT_GT(one.max.x, box.x * 2);
  EXPECT_LT(one.max.y - one.min.y, 25.0f);
  // Newlines always break.
  Vec2 m = MeasureText(*font_, U"a\nb\nc", 20);
  EXPECT_GT(m.y, 2.5f * 20.0f);
  // Spaces draw nothing: as many quads as visible characters.
  EXPECT_EQ(g.size(), std::count_if(text.text.begin(), text.text.end(), [](char32_t c) { return c != U' '; }));
}

TEST_F(FontTest, EachGlyphKeepsItsRunColourAndSizeScales) {
  StyledText t;
  t.Append("ab", {1, 0, 0, 1});
  t.Append("cd", {0, 0, 1, 1});
  TextLayoutOptions opt;
  opt.size = 24;
  std::vector<PlacedGlyph> g = LayoutText(*font_, t, {200, 50}, opt);
  // Has to stop the test on a mismatch, because the glyphs are indexed up to 3 below.
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0].color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(g[3].color, Vec4(0, 0, 1, 1));
  // The second run carries on where the first ended: 'b' lies left of 'c' although they belong to
  // different runs.
  EXPECT_LT(g[1].min.x, g[2].min.x);
  Vec2 small = MeasureText(*font_, U"islehaul", 20), big = MeasureText(*font_, U"islehaul", 40);
  // Advances scale linearly with the size, with half a pixel of room for rounding.
  EXPECT_NEAR(big.x, 2 * small.x, 0.5f);
  // Characters the font lacks fall back to '?' rather than vanish.
  EXPECT_EQ(LayoutText(*font_, Plain("\xE4\xB8\xAD"), {100, 50}, opt).size(), 1u);
}

// Each byte that cannot be decoded becomes its own U+FFFD: the cut-off sequence E2 82 gives two of
// them, and the stray FF leaves the letters on both sides intact. A valid pair such as C3 A9 joins
// its payload bits, 3 * 64 + 41 = 233, into U+00E9.
TEST(Utf8, DecodesAndReplacesBadBytes) {
  struct Case {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"abc", U"abc"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x90\x9D", U"\U0001F41D"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

TEST(Icons, EveryIconTheGameNamesIsPaintedAndDistinct) {
  Atlas atlas(1024, 1024);
  ASSERT_TRUE(PaintIcons(atlas));
  std::vector<std::vector<uint8_t>> seen;
  for (const Sprite& s : sprites::All()) {
    const AtlasRegion* r = atlas.FindSprite(s.name);
    // Stops here on a missing sprite, since the region is dereferenced right after.
    ASSERT_NE(r, nullptr) << s.name << " has no painted sprite";
    std::vector<uint8_t> px;
    int opaque = 0;
    for (int y = 0; y < r->size.y; ++y)
      for (int x = 0; x < r->size.x; ++x) {
        const uint8_t* p = atlas.Pixel(r->origin.x + x, r->origin.y + y);
        px.insert(px.end(), p, p + 4);
        // Counts only nearly solid pixels, so a faint haze does not pass for a painted icon. The
        // check below wants over a twentieth of the region: more than 204 of 4096 pixels for a 64
        // x 64 one.
        if (p[3] > 200) ++opaque;
      }
    EXPECT_GT(opaque, r->size.x * r->size.y / 20) << s.name << " is almost empty";
    // Compares the raw RGBA bytes, so this catches exact copies only; two icons of different pixel
    // counts differ by length alone.
    for (const auto& other : seen) EXPECT_NE(px, other) << s.name << " looks like another icon";
    seen.push_back(std::move(px));
  }
}

TEST(Frustum, CullsBoxesOutsideAnyPlane) {
  Mat4 view = glm::lookAt(Vec3(0, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0));
  // Half the 60 degree height gives tan 30 = 0.577, times 16/9 about 1.03, so at depth 10 the view
  // reaches roughly 10.3 to each side. That puts the box at x = 30 outside and lets the one
  // spanning 5 to 40 reach in.
  Mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
  Frustum f(proj * view);
  auto box = [](Vec3 c, float r = 0.5f) { return Bounds::FromCenterSize(c, Vec3(2 * r)); };
  EXPECT_TRUE(f.Intersects(box({0, 0, -10})));
  EXPECT_FALSE(f.Intersects(box({0, 0, 10})));       // behind
  EXPECT_FALSE(f.Intersects(box({0, 0, -150})));     // past the far plane
  EXPECT_FALSE(f.Intersects(box({30, 0, -10})));     // off to the right
  // None of this box's corners lie in the view, so a test that only looked for corners inside the
  // frustum would wrongly cull it.
  EXPECT_TRUE(f.Intersects(box({0, 0, -10}, 200)));  // around everything
  EXPECT_FALSE(f.Intersects(Bounds{}));              // empty
  // Partly inside counts as seen.
  EXPECT_TRUE(f.Intersects(Bounds{{5, -1, -11}, {40, 1, -9}}));
  // The quick world box equals the corner-by-corner one.
  Mat4 m = glm::rotate(glm::scale(glm::translate(Mat4(1), {3, 1, 2}), {2, 1, 0.5f}), 0.7f, Vec3(0.3f, 1, 0.2f));
  // Off centre on every axis, so a shortcut that assumed a box centred on its origin would give
  // different corners.
  Bounds local{{-0.5f, -1, -0.2f}, {0.5f, 2, 0.7f}};
  Bounds quick = TransformBounds(local, m), slow = local.Transformed(m);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(quick.min[i], slow.min[i], 1e-4f);
    EXPECT_NEAR(quick.max[i], slow.max[i], 1e-4f);
  }
}

TEST(FlatShading, SharedCornersKeepEveryFaceAndItsNormal) {
  // A mesh with two materials: the cut face of a box as a second submesh.
  Mesh two = PrimitiveMeshes::BuildBox(Vec3(1.0f));
  two.submeshes.push_back({});
  // Moves the first two triangles over: their six indices are copied to the new submesh here and
  // erased from the first one below.
  for (int i = 0; i < 6; ++i) two.submeshes[1].push_back(two.submeshes[0][i]);
  two.submeshes[0].erase(two.submeshes[0].begin(), two.submeshes[0].begin() + 6);
  two.submeshes[0].insert(two.submeshes[0].end(), {0, 1, 999});  // out of range: dropped
  struct Case {
    const char* name;
    Mesh mesh;
  } cases[] = {{"box", PrimitiveMeshes::BuildBox(Vec3(1.0f))},
               {"sphere", PrimitiveMeshes::BuildSphere(0.5f)},
               {"cylinder", PrimitiveMeshes::BuildCylinder(0.5f, 1.0f)},
               {"capsule", PrimitiveMeshes::BuildCapsule(0.5f, 2.0f)},
               {"two submeshes", two}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatBuffers f = BuildFlatBuffers(c.mesh);
    ASSERT_EQ(f.submeshes.size(), c.mesh.submeshes.size());
    for (size_t s = 0; s < f.submeshes.size(); ++s) {
      const auto& in = c.mesh.submeshes[s];
      const auto& out = f.submeshes[s];
      size_t valid = 0;
      // Walks whole triangles only; one or two indices left over at the end are not looked at.
      for (size_t t = 0; t + 2 < in.size(); t += 3) {
        // Mirrors the rule that a triangle with any index past the positions is dropped. It does
        // not advance the output count, so later triangles are expected to close the gap.
        if (in[t] >= c.mesh.positions.size() || in[t + 1] >= c.mesh.positions.size() ||
            in[t + 2] >= c.mesh.positions.size())
          continue;
        ASSERT_LT(valid * 3 + 2, out.size());
        // Found by the count of valid triangles, not by t, because output triangles keep the input
        // order without holes.
        const uint32_t* o = &out[valid * 3];
        Vec3 p[3] = {c.mesh.positions[in[t]], c.mesh.positions[in[t + 1]], c.mesh.positions[in[t + 2]]};
        Vec3 q[3] = {f.positions[o[0]], f.positions[o[1]], f.positions[o[2]]};
        // Same corners in the same turning order.
        int shift = q[2] == p[0] ? 1 : q[2] == p[1] ? 2 : 0;
        // A triangle may come back rotated but not mirrored. If q[2] is p[0], shift is 1 and q
        // must read p[1], p[2], p[0]; swapping two corners would flip the winding and fail.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(q[k], p[(k + shift) % 3]);
        // The last corner carries the face normal (the mesh's own, all three agree here).
        EXPECT_NEAR(glm::dot(f.normals[o[2]], c.mesh.normals[in[t]]), 1.0f, 1e-4f);
        ++valid;
      }
      // Nothing may follow the last valid triangle, so the one with index 999 must leave no trace.
      EXPECT_EQ(out.size(), valid * 3);
    }
    EXPECT_LT(f.positions.size(), c.mesh.positions.size() * 2 / 3) << "corners should be shared";
  }
}

TEST(Png, WritesWhatWasGiven) {
  PixelImage img;
  img.width = 3;
  img.height = 2;
  img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255};
  std::string path = (std::filesystem::temp_directory_path() / "islehaul_gl_png_test.png").string();
  std::string error;
  ASSERT_TRUE(WritePng(path, img, error)) << error;
  int w, h, n;
  // Asks for four channels whatever the file holds, so the bytes line up with img.rgba; n receives
  // the file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_TRUE(std::equal(img.rgba.begin(), img.rgba.end(), data));
  // Rows are stored top first. Bottom-up row 0 is stored row 1, which starts at byte 1 * 3 * 4 =
  // 12, where 10, 20, 30 begins.
  EXPECT_EQ(img.AtBottomUp(0, 0), Vec4(10, 20, 30, 255) / 255.0f);  // bottom row is the second stored
  stbi_image_free(data);
  std::filesystem::remove(path);
  EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", img, error));
  EXPECT_FALSE(error.empty());
}

// --- SDL events to game input --------------------------------------------------------

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  // Zeroes every field, so the ones not set below hold no leftover values.
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  // Zero stands for an ordinary mouse here; passing SDL_TOUCH_MOUSEID marks an event SDL derived
  // from a finger.
  e.button.which = which;
  return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  // SDL gives finger positions as fractions of the window from 0 to 1 with y downwards, not in
  // window units as for the mouse.
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(SdlInput, MouseIsThePointerInDrawablePixelsFromTheBottom) {
  SdlInput in;
  // Window size first, drawable size second; the ratio of the two scales the mouse position.
  in.SetSizes({640, 360}, {1280, 720});  // a high-DPI screen: two pixels per unit
  InputFrame f;
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 10));
  in.Sample(f);
  ASSERT_TRUE(f.pointerPosition.has_value());
  EXPECT_TRUE(f.pointerPressed);
  // The middle of window unit 100 at two pixels per unit: (100 + 0.5) * 2 = 201. Likewise y is (10
  // + 0.5) * 2 = 21 from the top, flipped against the height of 720.
  EXPECT_FLOAT_EQ(f.pointerPosition->x, 201.0f);
  EXPECT_FLOAT_EQ(f.pointerPosition->y, 720.0f - 21.0f);
  // Nothing new: nothing reported, the position stays with Input.
  in.Sample(f);
  // Sample overwrites what the frame held before, so one InputFrame can be reused without clearing
  // it.
  EXPECT_FALSE(f.pointerPressed);
  EXPECT_FALSE(f.pointerPosition.has_value());
  // A click inside one frame reports both edges.
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 10));
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 50, 50));
  in.Sample(f);
  // The button ends the frame up, so the press can only be seen if edges are collected from the
  // events and not read from the final state.
  EXPECT_TRUE(f.pointerPressed);
  EXPECT_TRUE(f.pointerReleased);
  // Mouse events SDL makes up from fingers are ignored (the finger events count).
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
  in.Sample(f);
  EXPECT_FALSE(f.pointerPressed);
}

TEST(SdlInput, FirstFingerIsThePointerAndEveryFingerATouch) {
  SdlInput in;
  in.SetSizes({800, 600}, {800, 600});
  InputFrame f;
  in.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  in.HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
  in.Sample(f);
  ASSERT_EQ(f.touches.size(), 2u);
  // Touch ids are small numbers handed out by the input code: SDL's fingers 7 and 9 become 0 and
  // 1.
  EXPECT_EQ(f.touches[0].id, 0);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
  // 0.25 * 800 = 200 across and 600 - 0.25 * 600 = 450 up.
  EXPECT_EQ(f.touches[0].position, Vec2(200, 450));
  EXPECT_EQ(f.touches[1].id, 1);
  EXPECT_TRUE(f.pointerPressed);
  EXPECT_EQ(*f.pointerPosition, Vec2(200, 450));

  in.HandleEvent(Finger(SDL_FINGERMOTION, 9, 0.8f, 0.5f));
  in.Sample(f);
  // A resting finger sends no event, yet it stays in the list each frame until it lifts.
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(f.touches[1].phase, TouchPhase::Moved);
  // The move from 0.75 to 0.8 of the 800 pixel width is 40 pixels; the tolerance covers the
  // rounding of those fractions.
  EXPECT_NEAR(f.touches[1].deltaPosition.x, 40.0f, 1e-3f);
  EXPECT_FALSE(f.pointerPosition.has_value()) << "the second finger does not move the pointer";

  // The first finger lifts: the pointer is released; the next finger down gets id 0 again.
  in.HandleEvent(Finger(SDL_FINGERUP, 7, 0.25f, 0.25f));
  in.Sample(f);
  EXPECT_TRUE(f.pointerReleased);
  // A lifted finger is still listed in the frame that reports its end, and is gone from the next
  // one.
  ASSERT_EQ(f.touches.size(), 2u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
  in.HandleEvent(Finger(SDL_FINGERMOTION, 9, 0.9f, 0.5f));
  in.HandleEvent(Finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f));
  in.Sample(f);
  ASSERT_EQ(f.touches.size(), 2u);
  // The new finger takes the freed id 0 and comes before the older one, so the list is ordered by
  // id and not by age.
  EXPECT_EQ(f.touches[0].id, 0);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
  // With no primary finger left, the new first touch takes the pointer.
  EXPECT_TRUE(f.pointerPressed);
  EXPECT_EQ(*f.pointerPosition, Vec2(80, 540));
}

TEST(SdlInput, KeysMapAndFocusLossLetsGo) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  } cases[] = {{SDLK_s, Key::S},
               {SDLK_a, Key::A},
               {SDLK_z, Key::Z},
               {SDLK_0, Key::Num0},
               {SDLK_9, Key::Num9},
               {SDLK_LEFT, Key::Left},
               {SDLK_UP, Key::Up},
               {SDLK_F1, Key::F1},
               {SDLK_F12, Key::F12},
               {SDLK_SPACE, Key::Space},
               {SDLK_RETURN, Key::Enter},
               {SDLK_ESCAPE, Key::Escape},
               {SDLK_LSHIFT, Key::LeftShift},
               {SDLK_CAPSLOCK, Key::None}};
  // Keys the game has no name for map to Key::None, as Caps Lock does here.
  for (const Case& c : cases) EXPECT_EQ(SdlInput::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

  SdlInput in;
  InputFrame f;
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT, true));  // auto-repeat is not a new press
  in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  in.Sample(f);
  EXPECT_EQ(f.pressed, std::vector<Key>{Key::Right});
  // No key-up or button-up event follows, so the releases seen in the next sample must come from
  // this call.
  in.ReleaseAll();
  in.Sample(f);
  EXPECT_EQ(f.released, std::vector<Key>{Key::Right});
  EXPECT_TRUE(f.pointerReleased);
  // While the inspector has the keyboard, presses do not reach the game.
  in.SetBlocked(false, true);
  in.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_s));
  in.Sample(f);
  EXPECT_TRUE(f.pressed.empty());
}

}  // namespace

namespace {

// The first seconds of frame times decide once whether high quality keeps up.
TEST(FrameTimeWatch, JudgesTheMedianAfterTheStartAndStaysDecided) {
  using V = engine::gl::FrameTimeWatch::Verdict;
  struct Case {
    const char* name;
    float startup, steady, spike;  // seconds a frame: the skipped start, then most frames, then every tenth
    V verdict;
  };
  // The 22 ms case is about 45 fps and still passes while 33 ms fails, so the limit for a bad miss
  // lies between them.
  const Case cases[] = {
      {"keeps 60 fps after a slow start", 0.2f, 1.0f / 60.0f, 1.0f / 60.0f, V::KeepsUp},
      {"a few long frames do not decide", 1.0f / 60.0f, 1.0f / 60.0f, 0.1f, V::KeepsUp},
      {"a little short of 60 fps is no bad miss", 1.0f / 60.0f, 0.022f, 0.022f, V::KeepsUp},
      {"30 fps misses badly", 1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 30.0f, V::MissesBadly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::gl::FrameTimeWatch::Options o;
    o.skipFrames = 20;
    o.measureFrames = 50;
    engine::gl::FrameTimeWatch watch(o);
    // These frames use up skipFrames exactly, so the next Add is the first one measured.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(watch.Add(c.startup), V::Measuring);
    // Spikes fall on i = 0, 10, 20, 30 and 40, five of the fifty measured frames. In the second
    // case the mean would be (45 * 0.0167 + 5 * 0.1) / 50 = 0.025 s, but the median stays at
    // 0.0167 s.
    for (int i = 0; i < 49; ++i) EXPECT_EQ(watch.Add(i % 10 == 0 ? c.spike : c.steady), V::Measuring);
    // The fiftieth measured frame completes the window, and the verdict comes back from that same
    // call.
    EXPECT_EQ(watch.Add(c.steady), c.verdict);
    EXPECT_NEAR(watch.GetMedian(), c.steady, 1e-6f);
    // Decided: later frames change nothing until it starts over.
    EXPECT_EQ(watch.Add(c.verdict == V::KeepsUp ? 1.0f : 0.001f), c.verdict);
    // Starting over forgets the verdict, so the next frame reports Measuring again.
    watch.Restart();
    EXPECT_EQ(watch.Add(c.steady), V::Measuring);
  }
}

}  // namespace
