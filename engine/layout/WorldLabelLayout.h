#pragma once
// Keeps the labels over things in the world readable, apart and off the HUD: the
// billboard TextLabel3Ds (IsLaidOutOnScreen) and the UI rects with the WorldLabel role.
// It runs after the late steps of every drawn frame, before the HUD is laid out for
// drawing (and whenever Arrange is called):
//  1. A 3D label whose em would show smaller than kMinLabelMm is drawn larger about
//     its origin, up to kMaxScale times; one still too small then (the camera far off)
//     is not drawn. One larger than kMaxLabelMm (the camera close by) is drawn
//     smaller, so labels keep about one size on the screen.
//  2. The labels then take their places one by one: higher priority first, then the
//     one nearest the camera (UI labels after the 3D ones, in hierarchy order), then
//     the one made first. A label whose place overlaps a shown HUD piece, an open
//     panel, or a label placed before it (kGapMm apart at least) is not drawn this
//     frame. Labels wholly off screen, and UI labels shrunk to nothing (below
//     kCollapsedPx: a hide animation at its end), take no place.
// Only drawing changes: objects stay active and game state is untouched.
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/scene/App.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class TextLabel3D;
class UiRect;

class WorldLabelLayout : public EngineSystem {
 public:
  static constexpr float kMinLabelMm = 2.2f;
  static constexpr float kMaxLabelMm = 4.0f;
  static constexpr float kMaxScale = 4.0f;
  static constexpr float kGapMm = 0.3f;
  static constexpr float kCollapsedPx = 1.0f;  // a UI label narrower or lower than this draws nothing

  static WorldLabelLayout& Current();

  // Before the UI lays out for drawing.
  int SystemOrder() const override { return -100; }
  void AfterLateFrame() override;
  void BeforeSceneUnload() override;

  // Arranges every label now, from the HUD and the main camera as they stand.
  void Arrange();

  struct Placed {
    std::string path;
    Rect rect;                   // on screen, in pixels, after the scale
    float pixelFontSize = 0.0f;  // its em on screen, after the scale
    float scale = 1.0f;
    bool shown = true;
    bool is3D = true;
    std::string hiddenBy;  // what it would have covered, when not shown
  };
  // The labels the last Arrange placed on screen (wholly off-screen ones left out).
  const std::vector<Placed>& GetPlaced() const { return placed_; }

  // Where a billboard label's block lands on screen through `camera` at `scale`, and
  // its em there in pixels; false when its origin is behind the camera.
  static bool Project(const TextLabel3D& label, const Camera& camera, float scale, Rect& rect, float& pixelEm);

 private:
  std::vector<Placed> placed_;
  std::vector<Ref<UiRect>> hiddenRects_;  // UI labels hidden by the last pass
};

// Millimetres on the player's screen, taken as a phone 68 mm across its shorter side.
float PixelsPerMm();

}  // namespace engine
