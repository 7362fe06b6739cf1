#pragma once
// Lays fence pieces along the pointer's path over the ground, one piece of wood
// each: pressing sets a start point, moving farther than fenceRange over ground
// lays a piece between the start point and the pointer and moves the start point.
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/wallet/BasePanelUI.h"

class DrawFence : public engine::ComponentOf<DrawFence> {
 public:
  engine::Ref<engine::Camera> _camera;
  float fenceRange = 3.0f;     // world units between pieces
  float roundedAngle = 15.0f;  // degrees a piece's yaw is rounded to
  engine::Ref<engine::SceneObject> fencePrefab;
  engine::Ref<BasePanelUI> _woodPanel;  // the currency paid per piece
  engine::Vec3 point1{0.0f};            // zero: no start point

  // Yaw in degrees of a piece laid from `from` to `to`; see the .cpp for the reference.
  float PieceYaw(const engine::Vec3& from, const engine::Vec3& to) const;

 protected:
  void OnFrame() override;

 private:
  void LayPiece(const engine::Vec3& hitPoint);
};
