#include "game/core/FaceCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void FaceCamera::OnLateFrame() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec3 toCamera = cam->transform().position() - transform().position();
  // Sitting on the camera gives no direction: keep the last one.
  if (glm::dot(toCamera, toCamera) < 1e-12f) return;
  transform().SetRotation(engine::math::LookRotation(toCamera, engine::math::kUp));
}
