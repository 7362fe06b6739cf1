#include "game/modes/sheep/DrawFence.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Tags.h"

void DrawFence::OnFrame() {
  if (!_woodPanel || !_woodPanel->IsSufficient()) return;
  if (engine::Input::GetPointerUp()) point1 = engine::Vec3(0.0f);
  if (!_camera) return;
  const engine::Ray ray = _camera->ScreenPointToRay(engine::Input::GetPointerPosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, engine::Physics::kInfinity, hit)) return;
  if (engine::Input::GetPointerDown()) {
    // A press on a button or a panel (the pause menu's among them) draws nothing, and
    // a press already lifted again (down and up in one frame) starts no stroke.
    point1 =
        engine::Input::GetPointer() && !engine::UiSystem::Current().PressBeganOnUi() ? hit.point : engine::Vec3(0.0f);
    return;
  }
  if (!hit.collider || !hit.collider->CompareTag(tags::Ground) || point1 == engine::Vec3(0.0f)) return;
  if (engine::math::Distance(point1, hit.point) > fenceRange) LayPiece(hit.point);
}

// The piece's long side is its local Z. The segment's direction is taken from
// its end with the larger x towards the smaller x (so its x is never positive)
// and measured against world back (-Z): an angle a in 0..180 between the two
// means a yaw of a turns local Z onto the segment's line, so the pieces follow
// the stroke wherever it is drawn.
float DrawFence::PieceYaw(const engine::Vec3& from, const engine::Vec3& to) const {
  engine::Vec3 dir = to - from;
  dir.y = 0.0f;
  if (dir.x > 0.0f) dir = -dir;
  const float angle = engine::math::Angle(-engine::math::kForward, dir);
  if (roundedAngle <= 0.0f) return angle;
  return static_cast<float>(engine::math::RoundToInt(angle / roundedAngle)) * roundedAngle;
}

void DrawFence::LayPiece(const engine::Vec3& hitPoint) {
  const engine::Vec3 position((point1.x + hitPoint.x) * 0.5f, point1.y, (point1.z + hitPoint.z) * 0.5f);
  const engine::Quat rotation = engine::math::AngleAxisDeg(PieceYaw(point1, hitPoint), engine::math::kUp);
  if (!fencePrefab) return;  // nothing to lay: nothing is paid
  engine::Clone(*fencePrefab, position, rotation);
  _woodPanel->Spend(1);
  point1 = hitPoint;
}
