#include "game/core/FaceCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void FaceCamera::OnLateFrame() {
  engine::Camera* cam = engine::Camera::GetMain();
  if (!cam) return;
  engine::Vec3 toCamera = cam->GetTransform().GetPosition() - GetTransform().GetPosition();
  // Sitting on the camera gives no direction: keep the last one.
  if (glm::dot(toCamera, toCamera) < 1e-12f) return;
  GetTransform().SetRotation(engine::math::LookRotation(toCamera, engine::math::kUp));
}
