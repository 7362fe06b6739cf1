/*
 * Turns the object's Transform, the lens settings and the screen size into matrices, coordinate
 * conversions and culling planes. Nothing is cached, so a moved object or resized screen shows in
 * the next call. HalfExtents is the common base: the viewport conversions, the frustum planes and
 * the orthographic projection scale by it. Screen conversions wrap the viewport ones, and picking
 * rays build on those.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderRegistry.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Camera* Camera::GetMain() {
  RenderRegistry* r = RenderRegistry::Find();
  return r ? r->MainCamera() : nullptr;
}

void Camera::OnEnable() { App::Current().System<RenderRegistry>().Add(this); }

void Camera::OnDisable() {
  if (RenderRegistry* r = RenderRegistry::Find()) r->Remove(this);
}

// At least one pixel each way, so a zero-sized screen cannot make GetAspect or ScreenToWorldPoint
// divide by zero.
float Camera::GetPixelWidth() const { return std::max(1.0f, Screen::GetWidth()); }
float Camera::GetPixelHeight() const { return std::max(1.0f, Screen::GetHeight()); }
float Camera::GetAspect() const { return GetPixelWidth() / GetPixelHeight(); }

Vec2 Camera::HalfExtents() const {
  // A 60 degree field gives hy = tan(30) = 0.577, and at aspect 2 the half width is 1.155.
  float hy = IsOrthographic() ? orthographicSize_ : std::tan(math::Radians(fieldOfView_) * 0.5f);
  return {hy * GetAspect(), hy};
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  glm::mat3 rt = glm::transpose(glm::mat3_cast(glm::normalize(t.GetRotation())));
  Mat4 worldToCamera(rt);
  // With a unit quaternion the transpose is the inverse rotation, so the position must go through
  // rt before it is negated into the translation column.
  worldToCamera[3] = Vec4(-(rt * t.GetPosition()), 1.0f);
  // Camera space looks along +Z; GL view space along -Z.
  return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * worldToCamera;
}

Mat4 Camera::ProjectionMatrix() const {
  if (IsOrthographic()) {
    Vec2 h = HalfExtents();
    return glm::orthoRH_NO(-h.x, h.x, -h.y, h.y, near_, far_);
  }
  return glm::perspectiveRH_NO(math::Radians(fieldOfView_), GetAspect(), near_, far_);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Transform& t = GetTransform();
  Vec3 local = glm::inverse(t.GetRotation()) * (world - t.GetPosition());
  Vec2 h = HalfExtents();
  Vec2 ndc;
  if (IsOrthographic()) {
    ndc = {local.x / h.x, local.y / h.y};
  } else {
    // Points behind the camera come out mirrored, with a negative z to tell them apart.
    float z = std::fabs(local.z) < 1e-7f ? (local.z < 0.0f ? -1e-7f : 1e-7f) : local.z;
    ndc = {local.x / (z * h.x), local.y / (z * h.y)};
  }
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const Transform& t = GetTransform();
  Vec2 h = HalfExtents();
  Vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  float z = viewport.z;
  // Undoes WorldToViewportPoint: x = 0.75 becomes 0.5, which at h.x = 1 and z = 10 is 5 units
  // right in perspective. At z = 0 a perspective point lands on the camera itself.
  Vec3 local = IsOrthographic() ? Vec3(ndc.x * h.x, ndc.y * h.y, z) : Vec3(ndc.x * h.x * z, ndc.y * h.y * z, z);
  return t.GetPosition() + t.GetRotation() * local;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 v = WorldToViewportPoint(world);
  return {v.x * GetPixelWidth(), v.y * GetPixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint({screen.x / GetPixelWidth(), screen.y / GetPixelHeight(), screen.z});
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  Vec3 origin = ScreenToWorldPoint(Vec3(screen, near_));
  if (IsOrthographic()) return Ray(origin, GetTransform().GetForward());
  return Ray(origin, origin - GetTransform().GetPosition());
}

std::array<ViewPlane, 6> Camera::FrustumPlanes() const {
  Vec2 h = HalfExtents();
  std::array<ViewPlane, 6> local;
  if (IsOrthographic()) {
    local = {ViewPlane{{1, 0, 0}, h.x},  ViewPlane{{-1, 0, 0}, h.x},   ViewPlane{{0, 1, 0}, h.y},
             ViewPlane{{0, -1, 0}, h.y}, ViewPlane{{0, 0, 1}, -near_}, ViewPlane{{0, 0, -1}, far_}};
  } else {
    // Perspective side planes pass through the camera, hence d = 0; the left one keeps x >= -h.x *
    // z.
    local = {ViewPlane{glm::normalize(Vec3(1, 0, h.x)), 0},
             ViewPlane{glm::normalize(Vec3(-1, 0, h.x)), 0},
             ViewPlane{glm::normalize(Vec3(0, 1, h.y)), 0},
             ViewPlane{glm::normalize(Vec3(0, -1, h.y)), 0},
             ViewPlane{{0, 0, 1}, -near_},
             ViewPlane{{0, 0, -1}, far_}};
  }
  const Transform& t = GetTransform();
  Quat r = t.GetRotation();
  Vec3 p = t.GetPosition();
  for (ViewPlane& pl : local) {
    pl.normal = r * pl.normal;
    // Uses the rotated normal, so the order matters. An unrotated camera at z = 10 with near_ =
    // 0.3 gets d = -0.3 - 10, keeping z >= 10.3.
    pl.d -= glm::dot(pl.normal, p);
  }
  return local;
}

bool Camera::CanSee(const Bounds& b) const {
  if (b.IsEmpty()) return false;
  Vec3 c = b.GetCenter(), e = b.GetExtents();
  for (const ViewPlane& pl : FrustumPlanes()) {
    // Tests the corner furthest along the inward normal: if even that one is outside, so is the
    // whole box.
    Vec3 corner = c + Vec3(pl.normal.x >= 0 ? e.x : -e.x, pl.normal.y >= 0 ? e.y : -e.y, pl.normal.z >= 0 ? e.z : -e.z);
    if (pl.Distance(corner) < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
