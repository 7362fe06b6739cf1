#pragma once
// The layout audit's record of one frame: what the screen shows, as rectangles in
// pixels (origin bottom-left), gathered from the UI and the world-label layout as
// they stand. LayoutCheck.h judges it.
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;

struct ScreenLayout {
  Vec2 screen{0.0f};
  float pixelsPerMm = 1.0f;  // see PixelsPerMm()

  // A graphic shown, in drawing order.
  struct Element {
    std::string path;
    UiRole role = UiRole::Hud;
    Rect rect;
    int order = 0;      // back to front
    std::string piece;  // the HUD piece (object under the canvas) it belongs to
    std::string panel;  // the open panel it lies in, if any
    // A text: its em on screen, what its lines need and the box they have (pixels).
    bool isText = false;
    std::string text;
    float pixelFontSize = 0.0f;
    Vec2 needed{0.0f};
    Vec2 box{0.0f};
    bool splitsWord = false;
  };
  // A button shown (active and enabled): its rect, and what a press at the centre
  // of its part on screen reaches.
  struct Button {
    std::string path;
    Rect rect;
    std::string panel;
    bool interactable = true;
    bool reached = true;  // the press lands on this button
    std::string reachedInstead;
  };
  // A standing or opened piece of the HUD: the bounds of what it draws.
  struct Piece {
    std::string path;
    UiRole role = UiRole::Hud;
    Rect rect;
    bool hiddenUnderPanels = false;
  };
  // An open panel: its own rect, where it starts in the drawing order, and the points
  // inside it where a press would reach something outside it.
  struct Panel {
    std::string path;
    Rect rect;
    int firstOrder = 0;
    std::vector<std::string> leaks;
  };
  // A world label on screen (3D, or a UI rect with the WorldLabel role).
  struct Label {
    std::string path;
    Rect rect;
    float pixelFontSize = 0.0f;  // 0 for UI labels (their texts are Elements)
    bool shown = true;
    bool is3D = true;
    std::string hiddenBy;
  };

  std::vector<Element> elements;
  std::vector<Button> buttons;
  std::vector<Piece> pieces;
  std::vector<Panel> panels;
  std::vector<Label> labels;

  // Lays the UI out and arranges the world labels now, then records the screen.
  static ScreenLayout Capture();
};

// The screen rect of a world box seen through `camera` (its corners' bounds); empty
// when it is behind the camera.
Rect ProjectBounds(const Camera& camera, const Bounds& bounds);

}  // namespace engine
