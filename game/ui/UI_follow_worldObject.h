#pragma once
// Base of the HUD labels that sit over a thing in the world: after all per-frame
// updates it projects the followed object (or a fixed world point) through the main
// camera and places the label there; it shows and hides through animation triggers
// and can hide itself a set time after it was last shown.
#include "engine/animation/AnimationController.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

class UI_follow_worldObject : public engine::ComponentOf<UI_follow_worldObject> {
 public:
  engine::Ref<engine::SceneObject> Obj;                    // the followed world object
  engine::Ref<engine::Camera> mCamera;                     // the main camera, taken when first active
  engine::Ref<engine::UiRect> rt;                          // the label's own rect
  engine::Vec3 refPos{0.0f};                               // a fixed world point to follow; zero means none
  engine::Ref<engine::AnimationController> _displayGroup;  // set in the scene
  float _showDuration = 0.0f;                              // set in the scene
  float _currentDuration = 0.0f;                           // seconds left before the label hides itself
  bool _fadeEnable = true;

  void Show();
  void Hide();
  // Follows the world point `objPos`; takes the main camera and the own rect again.
  void SetPos(const engine::Vec3& objPos);

 protected:
  // Keeps the label up for _showDuration seconds from now, showing it first when
  // it was not counting down.
  void SetDuration();
  void OnFirstActive() override;
  void OnLateFrame() override;

 private:
  void PlaceOver(const engine::Vec3& world);
};
