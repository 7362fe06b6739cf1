// The layout audit's checks, one recorded screen at a time: a screen that is fine
// gives no finding, and each fault added to it gives the finding named for it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/layout/LayoutCheck.h"

using namespace engine;

namespace {

// 1280 x 720 at 10 px a millimetre: a finger is 90 px.
ScreenLayout FineScreen() {
  // The faults below index into these lists, so the order of the entries matters. At 10 px a
  // millimetre the button is 16.4 x 11.4 mm and the 30 px text is 3 mm high.
  ScreenLayout s;
  s.screen = {1280, 720};
  s.pixelsPerMm = 10.0f;
  // The Shop piece and the Shop button share a rect but are separate records: a fault that moves
  // the button leaves the piece where it was.
  s.pieces = {{"Canvas/Coins", UiRole::Hud, Rect{{16, 630}, {230, 704}}, false},
              {"Canvas/Shop", UiRole::Hud, Rect{{1100, 16}, {1264, 130}}, true}};
  s.buttons = {{"Canvas/Shop", Rect{{1100, 16}, {1264, 130}}, "", true, true, ""}};
  ScreenLayout::Element text;
  text.path = "Canvas/Coins/Amount";
  text.isText = true;
  text.text = "120";
  text.pixelFontSize = 30.0f;
  text.needed = {60, 35};
  text.box = {100, 50};
  s.elements = {text};
  // Tile and Tile2 stand 20 px apart. Tile3 overlaps Tile by 60 x 20 px yet gives no finding,
  // since it is marked as not shown, with Tile/Price as the label that took its place.
  s.labels = {{"Tile/Price", Rect{{600, 400}, {680, 440}}, 30.0f, true, true, ""},
              {"Tile2/Price", Rect{{700, 400}, {780, 440}}, 30.0f, true, true, ""},
              {"Tile3/Price", Rect{{620, 420}, {700, 460}}, 30.0f, false, true, "Tile/Price"}};
  return s;
}

// Drops the detail of each finding and keeps the order CheckLayout gave, so a case with several
// findings must list them in that order.
std::vector<std::string> Checks(const ScreenLayout& s, const LayoutRules& rules) {
  std::vector<std::string> out;
  for (const LayoutFinding& f : CheckLayout(s, rules)) out.push_back(f.check + " " + f.subject);
  return out;
}

}  // namespace

// Each case gets a fresh FineScreen() and default rules, so faults do not add up. The whole list
// is compared: an extra finding fails a case just as a missing one does.
TEST(LayoutCheck, EachFaultGivesItsFinding) {
  EXPECT_EQ(FormatFindings(CheckLayout(FineScreen(), {})), "") << "the screen every case starts from";
  struct Case {
    const char* name;
    std::function<void(ScreenLayout&, LayoutRules&)> fault;
    std::vector<std::string> findings;
  };
  const Case cases[] = {
      {"a button off the right edge",
       [](ScreenLayout& s, LayoutRules&) {
         // Passes the 1280 px edge by 20 px. At 100 x 114 px the button is still larger than a
         // finger, which keeps button-small out of the result.
         s.buttons[0].rect = Rect{{1200, 16}, {1300, 130}};
       },
       {"button-off-screen Canvas/Shop"}},
      {"a button thinner than a finger",
       [](ScreenLayout& s, LayoutRules&) {
         // 90 - 16 leaves 74 px, or 7.4 mm; the ample width of 164 px does not make up for it.
         s.buttons[0].rect = Rect{{1100, 16}, {1264, 90}};
       },
       {"button-small Canvas/Shop"}},
      {"a button a press cannot reach",
       [](ScreenLayout& s, LayoutRules&) {
         s.buttons[0].reached = false;
         s.buttons[0].reachedInstead = "Canvas/Panel";
       },
       {"button-unreachable Canvas/Shop"}},
      {"a text wider than its box",
       [](ScreenLayout& s, LayoutRules&) { s.elements[0].needed.x = 101; },
       {"text-overflow Canvas/Coins/Amount \"120\""}},
      {"a text with more lines than its box holds",
       [](ScreenLayout& s, LayoutRules&) { s.elements[0].needed.y = 51; },
       {"text-overflow Canvas/Coins/Amount \"120\""}},
      {"a word cut to fit",
       [](ScreenLayout& s, LayoutRules&) { s.elements[0].splitsWord = true; },
       {"text-overflow Canvas/Coins/Amount \"120\""}},
      {"a text too small to read",
       [](ScreenLayout& s, LayoutRules&) { s.elements[0].pixelFontSize = 19; },
       {"text-small Canvas/Coins/Amount \"120\""}},
      {"two standing pieces overlapping",
       [](ScreenLayout& s, LayoutRules&) {
         // Coins ends at x 230, so the two share 30 px. The pair gives one finding, named for the
         // piece listed first.
         s.pieces.push_back({"Canvas/Gauge", UiRole::Hud, Rect{{200, 630}, {400, 704}}, false});
       },
       {"hud-overlap Canvas/Coins"}},
      {"a piece in the corner kept free",
       [](ScreenLayout& s, LayoutRules& r) {
         r.freeCorners.push_back({Vec2(0.0f, 1.0f), 10.0f, "a menu"});
       },
       {"hud-in-corner Canvas/Coins"}},
      {"the piece the corner is kept for stands in it",
       [](ScreenLayout& s, LayoutRules& r) {
         // The fourth value names the piece the corner is kept for; without it Coins would be
         // reported as in the case above.
         r.freeCorners.push_back({Vec2(0.0f, 1.0f), 10.0f, "coins", "Canvas/Coins"});
       },
       {}},
      {"a piece over the player",
       [](ScreenLayout& s, LayoutRules& r) {
         r.keepClear.emplace_back("the truck", Rect{{1150, 100}, {1200, 200}});
       },
       {"hud-covers Canvas/Shop"}},
      {"a panel opened without the panel role",
       [](ScreenLayout& s, LayoutRules& r) { r.openedPanels.push_back("Canvas/ShopPanel"); },
       {"panel-missing Canvas/ShopPanel"}},
      {"an open panel with something drawn over it, presses reaching past it, a piece under it",
       [](ScreenLayout& s, LayoutRules&) {
         // Hint spans y 16 to 120 and the panel starts at y 50, so Hint is only partly covered and
         // counts as cut. Fix has order 9 against the panel's 5, which puts it on top.
         s.panels.push_back({"Canvas/ShopPanel", Rect{{300, 50}, {980, 660}}, 5, {"640,100 reaches Canvas/Fix"}});
         ScreenLayout::Element over;
         over.path = "Canvas/Fix";
         over.rect = Rect{{500, 300}, {700, 400}};
         over.order = 9;
         s.elements.push_back(over);
         ScreenLayout::Element coin = over;  // flying coins may pass over
         coin.path = "Canvas/CoinFly/Coin";
         coin.role = UiRole::Effect;
         s.elements.push_back(coin);
         s.pieces.push_back({"Canvas/Hint", UiRole::Hud, Rect{{320, 16}, {600, 120}}, false});
         // The world labels lie within the panel's rect; without them the case is about the panel
         // alone.
         s.labels.clear();
       },
       {"panel-under Canvas/ShopPanel", "panel-leak Canvas/ShopPanel", "panel-cuts-hud Canvas/Hint"}},
      {"a world label over a piece",
       [](ScreenLayout& s, LayoutRules&) {
         s.labels[1].rect = Rect{{1150, 100}, {1230, 140}};
       },
       {"label-over-hud Tile2/Price"}},
      {"two world labels piled up",
       [](ScreenLayout& s, LayoutRules&) {
         // Shares 30 x 30 px with Tile/Price. It also meets Tile3, but a label that is not shown
         // makes no pile.
         s.labels[1].rect = Rect{{650, 410}, {730, 450}};
       },
       {"label-pile Tile/Price"}},
      {"a world label too small to read",
       [](ScreenLayout& s, LayoutRules&) { s.labels[0].pixelFontSize = 15; },
       {"label-small Tile/Price"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenLayout s = FineScreen();
    LayoutRules rules;
    c.fault(s, rules);
    EXPECT_EQ(Checks(s, rules), c.findings);
  }
}

TEST(LayoutCheck, AFindingSaysWhereAndHowFarOff) {
  ScreenLayout s = FineScreen();
  s.buttons[0].rect = Rect{{1100, 16}, {1264, 76}};
  const std::vector<LayoutFinding> f = CheckLayout(s, {});
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].ToString(), "button-small: Canvas/Shop: 16.4 x 6.0 mm, a finger needs 9 mm");
}
