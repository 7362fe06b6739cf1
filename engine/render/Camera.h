#pragma once
// A camera looks along its Transform's +Z with +Y up; +X is screen right. Screen
// points are in pixels with the origin at the bottom left; their z is the distance
// along the camera's forward axis. The viewport is the whole screen
// (engine::Screen::size()). Transform scale is ignored.
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Projection { Perspective, Orthographic };
enum class ClearMode { SolidColor, DepthOnly, Nothing };

// A plane n . p + d = 0; points with n . p + d >= 0 are inside.
struct ViewPlane {
  Vec3 normal{0, 1, 0};
  float d = 0;
  float Distance(const Vec3& p) const { return glm::dot(normal, p) + d; }
};

class Camera : public ComponentOf<Camera> {
 public:
  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* GetMain();

  Projection GetProjection() const { return projection_; }
  void SetProjection(Projection p) { projection_ = p; }
  bool IsOrthographic() const { return projection_ == Projection::Orthographic; }
  void SetOrthographic(bool on) { projection_ = on ? Projection::Orthographic : Projection::Perspective; }
  // Vertical field of view in degrees (perspective).
  float GetFieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Half the view's height in world units (orthographic).
  float GetOrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float GetNearClip() const { return near_; }
  float GetFarClip() const { return far_; }
  void SetClipPlanes(float nearClip, float farClip) {
    near_ = nearClip;
    far_ = farClip;
  }

  ClearMode GetClearMode() const { return clearMode_; }
  void SetClearMode(ClearMode m) { clearMode_ = m; }
  const Color& GetBackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  // An outdoor sky: behind the world a gradient from the background colour overhead
  // to a pale horizon, and haze of that colour over what lies far off. Off, the
  // background is one flat colour and nothing fades.
  bool HasSky() const { return sky_; }
  void SetSky(bool on) { sky_ = on; }
  // Drawing order: lower depth draws first, higher draws over it.
  float GetDepth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }

  // Viewport in pixels and its width / height.
  float GetPixelWidth() const;
  float GetPixelHeight() const;
  float GetAspect() const;

  // World to view space in GL convention (looking along -Z); the view flips the
  // camera's +Z, so use glFrontFace(GL_CW) for the meshes' winding.
  Mat4 ViewMatrix() const;
  // View to GL clip space (z in -1..1).
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  // The ray through a screen point (z ignored), starting on the near plane.
  Ray ScreenPointToRay(const Vec2& screen) const;
  Ray ScreenPointToRay(const Vec3& screen) const { return ScreenPointToRay(Vec2(screen)); }
  // Viewport points: 0..1 across the screen, z as for screen points.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

  // The six view planes (left, right, bottom, top, near, far), normals inward.
  std::array<ViewPlane, 6> FrustumPlanes() const;
  // False when the box lies wholly outside one plane (may say true for boxes just outside a corner).
  bool CanSee(const Bounds& worldBounds) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half width and half height of the view at distance 1 (perspective) or at any distance (orthographic).
  Vec2 HalfExtents() const;

  Projection projection_ = Projection::Perspective;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  ClearMode clearMode_ = ClearMode::SolidColor;
  bool sky_ = false;
  Color background_{0.19f, 0.30f, 0.47f, 1.0f};
  float depth_ = 0.0f;
};

}  // namespace engine
