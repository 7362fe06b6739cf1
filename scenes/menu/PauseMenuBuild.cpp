/*
 * Builds the pause menu's UI objects for a scene and leaves its pages closed. AddPauseMenu puts a
 * canvas, a PauseMenu and a MenuLayout on one root, then makes the menu button, a backdrop and
 * three pages. Each page writes the buttons and panels it makes into the menu, and the modes page
 * also fills the layout, so both components get what they work on. Creation order is layer order:
 * a later sibling lies over an earlier one.
 */
#include "scenes/menu/PauseMenuBuild.h"

#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameModes.h"
#include "game/menu/PauseMenu.h"
#include "game/menu/SettingsPanel.h"
#include "game/menu/SliderBar.h"
#include "scenes/SceneParts.h"
#include "scenes/menu/MenuLayout.h"
#include "scenes/menu/ModePictures.h"

namespace islehaul::menu {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using engine::Transform;
using engine::Vec2;

const Vec2 kCentre(0.5f), kTop(0.5f, 1.0f), kTopLeft(0.0f, 1.0f), kTopRight(1.0f, 1.0f), kLeft(0.0f, 0.5f);

const Color kCream = Color::FromHex(0xFFF6E0);
const Color kInk = Color::FromHex(0x3B2A1A);
const Color kSoftInk = Color::FromHex(0x7A6552);
const Color kGreen = Color::FromHex(0x4CAF50);
const Color kBlue = Color::FromHex(0x2D9CDB);
const Color kOrange = Color::FromHex(0xF2994A);
const Color kRed = Color::FromHex(0xE57373);
const Color kGold = Color::FromHex(0xF2C94C);
const Color kHudDark(0.10f, 0.14f, 0.20f, 0.78f);

// `touch` decides whether the image catches presses. Decoration inside a button passes false, so
// that the press lands on the button's own image.
engine::Image& Paint(engine::UiRect& r, const char* sprite, const Color& color, bool touch) {
  auto& image = r.GetSceneObject().AddComponent<engine::Image>(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(touch);
  return image;
}

engine::UiRect& Box(Transform& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
  return parts::Rect(parent, std::move(name), anchor, pivot, pos, size);
}

// A rect stretched across its parent's width (less `inset` on each side), `height` tall,
// its top `top` below the parent's top.
engine::UiRect& Across(Transform& parent, std::string name, float top, float height, float inset) {
  engine::UiRect& r = engine::UiRect::CreateObject(std::move(name), parent);
  r.SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  r.SetPivot(Vec2(0.5f, 1.0f));
  r.SetAnchoredPosition(Vec2(0.0f, -top));
  // The anchors already span the parent's width, so the width here is only the difference: an
  // inset of 12 gives -24, and a 240 wide card gets a 216 wide rect. It follows when MenuLayout
  // changes the card's width.
  r.SetSizeDelta(Vec2(-2.0f * inset, height));
  return r;
}

TextLabel& Label(engine::UiRect& r, std::string text, float size, const Color& color,
                 TextLabel::Alignment align = TextLabel::Alignment::MiddleCenter) {
  auto& label = r.GetSceneObject().AddComponent<TextLabel>(std::move(text), size);
  label.SetColor(color);
  label.SetAlignment(align);
  return label;
}

// What ButtonAt made, for its callers to wire up. `button` and `image` are set on return;
// `caption` stays null for a button without text.
struct Pressable {
  engine::Button* button = nullptr;
  engine::Image* image = nullptr;
  TextLabel* caption = nullptr;
};

// A coloured rounded button with a white caption (none for an empty one).
Pressable ButtonAt(Transform& parent, std::string name, std::string caption, float fontSize, Vec2 anchor, Vec2 pos,
                   Vec2 size, const Color& color) {
  engine::UiRect& r = Box(parent, std::move(name), anchor, Vec2(0.5f), pos, size);
  Pressable p;
  p.image = &Paint(r, "rounded", color, true);
  if (!caption.empty()) {
    engine::UiRect& c = engine::UiRect::CreateObject("Caption", r.GetTransform());
    c.Stretch();
    c.SetSizeDelta(Vec2(-12.0f, -8.0f));
    p.caption = &Label(c, std::move(caption), fontSize, engine::colors::kWhite);
  }
  p.button = &r.GetSceneObject().AddComponent<engine::Button>();
  return p;
}

engine::UiRect& Panel(Transform& parent, std::string name, Vec2 size) {
  engine::UiRect& r = Box(parent, std::move(name), kCentre, Vec2(0.5f), Vec2(0.0f), size);
  Paint(r, "rounded", kCream, true);  // takes the presses that miss its buttons
  return r;
}

TextLabel& Title(Transform& panel, std::string text) {
  return Label(Box(panel, "Title", kTop, Vec2(0.5f), Vec2(0.0f, -48.0f), Vec2(360.0f, 60.0f)), std::move(text), 40.0f,
               kInk);
}

// The button covers 22 to 158 units from the left and 18 to 82 from the top, within the 96 that
// MenuLayout keeps for the header.
engine::Button& BackButton(Transform& panel) {
  return *ButtonAt(panel, "Back", "\u2190 Back", 28.0f, kTopLeft, Vec2(90.0f, -50.0f), Vec2(136.0f, 64.0f), kBlue)
              .button;
}

// --- the menu button -------------------------------------------------------------

engine::Button& MenuButton(Transform& canvas, const MenuSpot& spot) {
  engine::UiRect& r = Box(canvas, "MenuButton", spot.anchor, spot.pivot, spot.position, Vec2(kMenuButtonSize));
  Paint(r, "circle", kHudDark, true);
  // Two bars: the pause sign.
  for (float x : {-14.0f, 14.0f})
    Paint(Box(r.GetTransform(), x < 0.0f ? "BarLeft" : "BarRight", kCentre, Vec2(0.5f), Vec2(x, 0.0f),
              Vec2(17.0f, 46.0f)),
          "rounded", engine::colors::kWhite, false);
  // An open panel (the shop, a task) is closed first; Esc still opens the menu.
  r.SetHiddenUnderPanels(true);
  return r.GetSceneObject().AddComponent<engine::Button>();
}

// --- the pause page --------------------------------------------------------------

void PausePage(Transform& canvas, const std::string& here, PauseMenu& menu) {
  engine::UiRect& panel = Panel(canvas, "Pause", Vec2(460.0f, 540.0f));
  Transform& p = panel.GetTransform();
  Title(p, "Paused");
  // Null when the scene is not in the mode list; the line under the title is then empty.
  const GameModes::Mode* mode = GameModes::Find(here);
  Label(Box(p, "Mode", kTop, Vec2(0.5f), Vec2(0.0f, -96.0f), Vec2(420.0f, 36.0f)), mode ? mode->title : "", 28.0f,
        kSoftInk);
  const Vec2 size(380.0f, 84.0f);
  // Centres lie 96 apart and the buttons are 84 tall, which leaves 12 between them; the last ends
  // 500 below the top of the 540 tall panel.
  menu.resumeButton = ButtonAt(p, "Resume", "Resume", 36.0f, kTop, Vec2(0.0f, -170.0f), size, kGreen).button;
  menu.modesButton = ButtonAt(p, "Modes", "Modes", 36.0f, kTop, Vec2(0.0f, -266.0f), size, kBlue).button;
  menu.settingsButton = ButtonAt(p, "Settings", "Settings", 36.0f, kTop, Vec2(0.0f, -362.0f), size, kOrange).button;
  menu.quitButton = ButtonAt(p, "Quit", "Quit", 36.0f, kTop, Vec2(0.0f, -458.0f), size, kRed).button;
  menu.pausePanel = &panel.GetSceneObject();
}

// --- the modes page --------------------------------------------------------------

void ModesPage(Transform& canvas, PauseMenu& menu, MenuLayout& layout) {
  // The size for four cards in one row: 4 * 240 + 3 * 16 + 2 * 24 = 1056 wide and 96 + 320 + 32 =
  // 448 tall. MenuLayout sets it again from the canvas and the number of cards.
  engine::UiRect& panel = Panel(canvas, "Modes", Vec2(1056.0f, 448.0f));
  Transform& p = panel.GetTransform();
  Title(p, "Choose a game");
  menu.modesBackButton = &BackButton(p);
  // MenuLayout measures the cards' places from the panel's centre, so this rect must share that
  // centre, which stretching over the panel gives it.
  engine::UiRect& area = engine::UiRect::CreateObject("Cards", p);
  area.Stretch();
  for (const GameModes::Mode& mode : GameModes::All()) {
    engine::UiRect& card = Box(area.GetTransform(), mode.scene, kCentre, Vec2(0.5f), Vec2(0.0f),
                               Vec2(MenuLayout::kWideCardWidth, MenuLayout::kCardHeight));
    Paint(card, "rounded", engine::colors::kWhite, true);
    Transform& c = card.GetTransform();
    // Down the 320 tall card: picture 12 to 162, name 170 to 210, pitch 214 to 306.
    engine::UiRect& picture = Across(c, "Picture", 12.0f, 150.0f, 12.0f);
    DrawModePicture(picture.GetTransform(), mode.scene);
    Label(Across(c, "Name", 170.0f, 40.0f, 12.0f), mode.title, 30.0f, kInk);
    Label(Across(c, "Pitch", 214.0f, 92.0f, 16.0f), mode.pitch, 21.0f, kSoftInk, TextLabel::Alignment::UpperCenter);
    // Made after the picture so that it lies over its corner. The menu gets this object together
    // with the card's scene name and button.
    engine::UiRect& mark = Box(c, "Here", kTopRight, Vec2(1.0f, 1.0f), Vec2(-18.0f, -18.0f), Vec2(112.0f, 34.0f));
    Paint(mark, "rounded", kGold, false);
    Label(Box(mark.GetTransform(), "Text", kCentre, Vec2(0.5f), Vec2(0.0f), Vec2(104.0f, 30.0f)), "Playing", 20.0f,
          kInk);
    auto& button = card.GetSceneObject().AddComponent<engine::Button>();
    menu.cards.push_back({mode.scene, &button, &mark.GetSceneObject()});
    // Pushed in the order of the mode list, which becomes the reading order of the cards on
    // screen.
    layout.cards.push_back(&card);
  }
  menu.modesPanel = &panel.GetSceneObject();
  layout.modesPanel = &panel;
}

// --- the settings page -----------------------------------------------------------

constexpr float kRowTop = 96.0f, kRowStep = 80.0f, kRowHeight = 72.0f;
// The centre of a switch: 106 wide, it covers 502 to 608 of the 632 wide panel, leaving 24 at the
// right to match the label's 24 at the left.
constexpr float kSwitchX = 555.0f;
const Vec2 kSwitchSize(106.0f, 60.0f);

engine::UiRect& Row(Transform& panel, std::string name, int index, std::string text, float labelWidth) {
  // Rows keep 8 units between them. Row 4 starts at 96 + 80 * 4 = 416 and ends at 488.
  engine::UiRect& row = Across(panel, std::move(name), kRowTop + kRowStep * index, kRowHeight, 0.0f);
  Label(Box(row.GetTransform(), "Label", kLeft, Vec2(0.0f, 0.5f), Vec2(24.0f, 0.0f), Vec2(labelWidth, 60.0f)),
        std::move(text), 28.0f, kInk, TextLabel::Alignment::MiddleLeft);
  return row;
}

SettingsPanel::Switch SwitchAt(Transform& row) {
  Pressable p = ButtonAt(row, "Switch", "On", 28.0f, kLeft, Vec2(kSwitchX, 0.0f), kSwitchSize, kGreen);
  // The switch takes the caption before the image, the other way round from Pressable.
  return {p.button, p.caption, p.image};
}

// A step button drawn with white bars: a minus, or a plus with `plus`.
engine::Button& StepButton(Transform& row, std::string name, float x, bool plus) {
  // With an empty caption ButtonAt makes no label, so the font size of 0 is never used.
  Pressable p = ButtonAt(row, std::move(name), "", 0.0f, kLeft, Vec2(x, 0.0f), Vec2(60.0f), kBlue);
  Transform& b = p.button->GetTransform();
  Paint(Box(b, "Across", kCentre, Vec2(0.5f), Vec2(0.0f), Vec2(26.0f, 7.0f)), "rounded", engine::colors::kWhite, false);
  if (plus)
    Paint(Box(b, "Up", kCentre, Vec2(0.5f), Vec2(0.0f), Vec2(7.0f, 26.0f)), "rounded", engine::colors::kWhite, false);
  return *p.button;
}

// Left to right, with 8 units between neighbours: lower 208 to 268, bar 276 to 426, raise 434 to
// 494, switch 502 to 608. The label ends at 204. Widening one control means moving the others.
SettingsPanel::VolumeRow VolumeRowAt(Transform& panel, std::string name, int index, std::string text) {
  engine::UiRect& row = Row(panel, std::move(name), index, std::move(text), 180.0f);
  Transform& r = row.GetTransform();
  SettingsPanel::VolumeRow v;
  v.lower = &StepButton(r, "Lower", 238.0f, false);
  engine::UiRect& bar = Box(r, "Bar", kLeft, Vec2(0.5f), Vec2(351.0f, 0.0f), Vec2(150.0f, 48.0f));
  Paint(bar, "rounded", Color(0.23f, 0.16f, 0.1f, 0.22f), true);
  engine::UiRect& fillRect = engine::UiRect::CreateObject("Fill", bar.GetTransform());
  fillRect.Stretch();
  fillRect.SetSizeDelta(Vec2(-10.0f, -10.0f));
  engine::Image& fill = Paint(fillRect, "white", kGold, false);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  // Made after the fill so that the number lies over it.
  engine::UiRect& valueRect = engine::UiRect::CreateObject("Value", bar.GetTransform());
  valueRect.Stretch();
  TextLabel& value = Label(valueRect, "0%", 24.0f, kInk);
  auto& slider = bar.GetSceneObject().AddComponent<SliderBar>();
  slider.fill = &fill;
  slider.valueText = &value;
  v.bar = &slider;
  v.raise = &StepButton(r, "Raise", 464.0f, true);
  v.sound = SwitchAt(r);
  return v;
}

void SettingsPage(Transform& canvas, PauseMenu& menu) {
  engine::UiRect& panel = Panel(canvas, "Settings", Vec2(632.0f, 620.0f));
  Transform& p = panel.GetTransform();
  Title(p, "Settings");
  menu.settingsBackButton = &BackButton(p);
  auto& settings = panel.GetSceneObject().AddComponent<SettingsPanel>();
  settings.onColor = kGreen;
  settings.effects = VolumeRowAt(p, "Effects", 0, "Sound effects");
  settings.music = VolumeRowAt(p, "Music", 1, "Music");
  // With no bar in the row the label may run to 424, still clear of the switch at 502.
  settings.vibration = SwitchAt(Row(p, "Vibration", 2, "Vibration", 400.0f).GetTransform());
  settings.fullscreen = SwitchAt(Row(p, "Fullscreen", 3, "Fullscreen", 400.0f).GetTransform());
  settings.quality = SwitchAt(Row(p, "Quality", 4, "Picture quality", 400.0f).GetTransform());
  // Below five rows: the centre is 96 + 80 * 5 + 40 = 536 down, so the button spans 504 to 568 of
  // the 620 tall panel. A sixth row needs a larger factor here and a taller panel.
  settings.restoreButton = ButtonAt(p, "Restore", "Restore defaults", 28.0f, kTop,
                                    Vec2(0.0f, -(kRowTop + kRowStep * 5 + 40.0f)), Vec2(320.0f, 64.0f), kSoftInk)
                               .button;
  menu.settingsPanel = &panel.GetSceneObject();
}

}  // namespace

void AddPauseMenu(engine::Scene& scene, const MenuSpot& spot) {
  SceneObject& root = parts::Root(scene, kMenuRoot);
  auto& canvas = root.AddComponent<engine::Canvas>();
  // The same scale as the HUDs': buttons keep a finger's size on every window shape.
  canvas.ScaleWithShortSide(Vec2(1280.0f, 720.0f));
  canvas.SetSortOrder(kMenuSortOrder);
  Transform& c = root.GetTransform();
  auto& menu = root.AddComponent<PauseMenu>();
  // Sits on the root, which stays active, and not on the modes panel, which is switched off below.
  auto& layout = root.AddComponent<MenuLayout>();
  layout.canvas = &canvas;

  // Comes before the backdrop, which thus covers the button and takes its presses while the menu
  // is open.
  menu.menuButton = &MenuButton(c, spot);
  engine::UiRect& backdrop = engine::UiRect::CreateObject("Backdrop", c);
  backdrop.Stretch();
  Paint(backdrop, "white", Color(0.0f, 0.0f, 0.0f, 0.55f), true);  // nothing behind the menu takes a touch
  menu.backdrop = &backdrop.GetSceneObject();
  // The page functions fill in the panels that the loop below uses without a null check, so they
  // have to run before it.
  PausePage(c, scene.GetName(), menu);
  ModesPage(c, menu, layout);
  SettingsPage(c, menu);
  // Closed until the button is pressed.
  for (auto* page : {menu.backdrop.Get(), menu.pausePanel.Get(), menu.modesPanel.Get(), menu.settingsPanel.Get()})
    page->SetActive(false);
}

}  // namespace islehaul::menu
