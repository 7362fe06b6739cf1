#pragma once
// A screen overlay that holds UI objects. A root canvas covers the whole screen
// (engine::Input::GetScreenSize()); its scale factor turns canvas units into pixels.
// Canvases draw and take touches by sortOrder (higher in front), then by the
// order they were enabled. A Canvas below another Canvas is a plain rect.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiLookup.h"

namespace engine {

enum class CanvasScaleMode {
  ConstantPixelSize,    // scale = constantScaleFactor
  ScaleWithScreenSize,  // scale from referenceResolution, blending width and height
  ScaleWithShortSide,   // the screen's shorter side over the reference's shorter side
};

class Canvas : public ComponentOf<Canvas> {
 public:
  int GetSortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  CanvasScaleMode GetScaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    scaleKept_ = false;
    ui_detail::MoveSizingVersion();
  }
  float GetConstantScaleFactor() const { return constantScale_; }
  void SetConstantScaleFactor(float s) {
    constantScale_ = s;
    ui_detail::MoveSizingVersion();
  }
  Vec2 GetReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 r) {
    referenceResolution_ = r;
    scaleKept_ = false;
    ui_detail::MoveSizingVersion();
  }
  // 0 matches the width, 1 the height; between blends them (geometric mean).
  float GetMatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) {
    match_ = math::Clamp01(m);
    scaleKept_ = false;
    ui_detail::MoveSizingVersion();
  }
  // Shorthand for ScaleWithScreenSize with a reference resolution and match.
  void ScaleWithScreen(Vec2 referenceResolution, float match);
  // Shorthand for ScaleWithShortSide: the shorter side of the canvas is always that
  // of the reference (720 units for 1280 x 720, landscape or portrait), so a size in
  // canvas units is the same share of the screen's short side, and so the same size
  // on the player's phone, in every window shape; the long side gives the room.
  void ScaleWithShortSide(Vec2 referenceResolution);

  // Pixels per canvas unit for the current screen.
  float GetScaleFactor() const;
  // The canvas size in canvas units (screen size / scale factor).
  Vec2 GetSize() const;
  // True when no canvas sits above this one.
  bool IsRoot() const;
  // Order in which this canvas was enabled (ties of sortOrder).
  uint64_t GetEnableSequence() const { return enableSequence_; }

  int ExecutionOrder() const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  friend class UiRect;
  friend class UiSystem;
  // Puts the canvas object over the screen: centre, scale, full-screen rect.
  void PlaceOnScreen();

  int sortOrder_ = 0;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
  float constantScale_ = 1.0f;
  Vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.0f;
  uint64_t enableSequence_ = 0;
  // The screen-size scale as last worked out (every label placed asks for it).
  mutable bool scaleKept_ = false;
  mutable Vec2 scaleScreen_{0.0f};
  mutable float scale_ = 1.0f;
  ui_detail::LinkStamp stamp_;
};

}  // namespace engine
