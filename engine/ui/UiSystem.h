#pragma once
// Layout and pointer routing for every canvas. Reach it with UiSystem::Current().
//
// Timing: the first UI component to run its OnFrame (Canvas and Joystick run at
// kExecutionOrder, ahead of game code) runs Update() for the frame, so clicks,
// their onClick listeners and this frame's joystick axes all come before the
// game's OnFrame. Layout runs again after OnLateFrame for drawing; when the app
// draws nothing (headless) that pass is owed instead and runs at the next use of
// the UI: this frame's Update, or a query that needs it (draw list, raycast).
//
// Roles (UiRole on UiRect): inside each canvas graphics draw back to front by role
// (Backdrop, WorldLabel, Hud, Panel, Effect), then in hierarchy order. While a Panel
// is open the front-most one takes every press outside it (nothing behind it can
// be pressed and no drag begins), and Hud pieces marked hidden under panels are
// neither drawn nor pressed. Rects hidden by the world-label layout are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/App.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class UiRect;
enum class UiRole : uint8_t;
class Joystick;
class SceneObject;
class ScriptedInput;
struct Rect;

class UiSystem : public EngineSystem {
 public:
  static constexpr int kExecutionOrder = execution_order::kUi;
  static UiSystem& Current();

  // Lays out, routes this frame's pointer to buttons and joysticks; once per frame.
  void Update();
  // Lays out every rect of every root canvas and rebuilds the draw list.
  void Layout();

  UiSystem();

  // Taps go where a finger would: a source asks for the point of a tap on the button
  // at an object path ("Canvas/ShopButton", active scene first, then objects kept
  // across loads), then presses and releases the pointer there through Input. The
  // point is the centre of the part of the button's rect on screen. Nothing, with a
  // warning and a failed tap counted, when the path is missing, inactive, has no
  // button, the button is not interactable, lies off screen, or another element is
  // the front-most touch target at that point. The press and release that follow
  // are watched: one that does not end in this button's click fails as well.
  std::optional<Vec2> AimTap(std::string_view path);
  // The same for a button at hand (a bot's), its object path given in messages.
  std::optional<Vec2> AimTap(Button& button);
  // What AimTap would say, without counting or logging: "" when the tap can be made.
  std::string CheckTap(std::string_view path);
  // Makes a script's "tap" events press and release at AimTap's point.
  static void ConnectTaps(ScriptedInput& input);
  // A press that is meant for the world (a joystick drag, a stroke) can start here:
  // on screen and over no touch target.
  bool IsFreeForDrag(Vec2 screen);
  // Counts a tap or press an input source could not make, with a warning.
  void FailTap(std::string reason);
  int GetFailedTapCount() const { return failedTaps_; }
  // The reasons of the failed taps, oldest first (the first few only).
  const std::vector<std::string>& GetFailedTapReasons() const { return failedTapReasons_; }

  // The pointer is over a touch target now. Not const: it may run an owed pass.
  bool IsPointerOverUi();
  // The held pointer went down over a touch target (the drag belongs to the UI).
  bool PressBeganOnUi() const { return pressOnUi_; }
  // The front-most touch target under a screen point, or null. While a panel is
  // open, a point it does not cover with a target of its own gives the panel.
  Graphic* Raycast(Vec2 screen);

  // A graphic as the screen shows it now: its role, the piece of the HUD it belongs
  // to (the object right under its root canvas) and the open panel it lies in.
  struct Shown {
    Graphic* graphic = nullptr;
    UiRole role{};
    SceneObject* piece = nullptr;
    SceneObject* panel = nullptr;  // the Panel-role object above it, if any
    SceneObject* owner = nullptr;  // the nearest object above (or at) it whose rect sets the role
    int canvas = 0;                // index in CanvasesInOrder()
  };
  // Every graphic shown, back to front, from the hierarchy as it stands (rects as of
  // the last layout). Pointers are valid until the frame's destroys run.
  std::vector<Shown> GatherShown();
  // The open Panel-role objects, back to front; the last one takes the presses.
  std::vector<SceneObject*> OpenPanels();
  // The button a press at this point would go to (as a press sees it), or null.
  Button* ButtonAt(Vec2 screen) { return ButtonFor(Raycast(screen)); }

  // Root canvases back to front.
  std::vector<Canvas*> CanvasesInOrder() const;
  // Active graphics of all root canvases, back to front (canvas order, then
  // hierarchy order: parents before children, earlier siblings first), rebuilt
  // after OnLateFrame. Pointers are valid until the frame's destroys run. Each
  // graphic gives GetRect().GetScreenRect() in pixels and GetDrawColor(); Image and
  // TextLabel add their sprite, fill and text runs.
  const std::vector<Graphic*>& DrawList() {
    SettleOwedLayout();
    return drawList_;
  }

  // Component side.
  void Add(Canvas* c);
  void Remove(Canvas* c);
  void Add(Joystick* j);
  void Remove(Joystick* j);
  uint64_t NextEnableSequence() { return ++enableSequence_; }
  // Runs the pass a headless app owes, if any: for queries of what a pass sets on
  // graphics (their draw colour).
  void SettleOwedLayout() {
    if (layoutOwed_) Layout();
  }

  void AfterLateFrame() override;
  void BeforeSceneUnload() override;

 private:
  // Where a walk stands: the role, piece and panel above, and whether it lays out.
  struct Walk;
  static void WalkTree(SceneObject& o, const Rect* parentRect, bool top, const Walk& above, std::vector<Shown>& out,
                       std::vector<Button*>* buttons, std::vector<SceneObject*>& panels);
  // Walks every root canvas into `out` (cleared first); with `layout` it lays the rects
  // out on the way.
  void Gather(std::vector<Shown>& out, bool layout, std::vector<Button*>* buttons, std::vector<SceneObject*>* panels);
  void RoutePointer();
  Button* ButtonFor(Graphic* hit) const;
  void SetPressed(Button* b, bool on);
  // The button at `path` and the point to press, or why a finger cannot tap it.
  std::string FindTap(std::string_view path, Button*& button, Vec2& point);
  std::string FindTap(SceneObject& o, std::string_view path, Button*& button, Vec2& point);
  // Counts a problem, or keeps the tap to watch and returns its point.
  std::optional<Vec2> Aim(std::string problem, std::string_view path, Button* b, Vec2 point);
  // Follows the aimed tap through the pointer's down and up.
  void WatchTap(bool down, bool up, Button* pressed, bool clicked);

  // The tap last aimed, until its release.
  struct AimedTap {
    RefBase button;
    std::string path;
    Vec2 point{0.0f};
    int64_t frame = 0;  // when it was aimed
    bool pressed = false;
    bool active = false;
  };
  AimedTap aimed_;
  int failedTaps_ = 0;
  std::vector<std::string> failedTapReasons_;

  std::vector<Canvas*> canvases_;
  std::vector<Joystick*> joysticks_;
  std::vector<Graphic*> drawList_;
  std::vector<Button*> buttons_;  // scratch of the layout pass
  // Scratch of the walks, kept so a frame's walks allocate nothing once warm.
  std::vector<Shown> shownScratch_;
  std::vector<SceneObject*> panelScratch_;
  RefBase pressedButton_;
  RefBase activeJoystick_;
  bool pressOnUi_ = false;
  bool layoutOwed_ = false;
  int64_t updatedFrame_ = -1;
  uint64_t enableSequence_ = 0;
};

}  // namespace engine
