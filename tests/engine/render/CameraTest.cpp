/*
 * Checks that a camera's conversions between world, screen, ray and clip space agree with one
 * another, in perspective and orthographic mode. Points are placed in camera space, moved to the
 * world by the camera's transform, projected, and then compared with the way back or with the
 * matrices. The expected pixel values rest on the 800 by 600 screen set before each test and on
 * the field of view and orthographic size given to each camera. The last tests cover box culling
 * and the choice of the main camera.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/ExpectVec.h"

using namespace engine;

namespace {

// The angles are in degrees, as math::Euler takes them.
struct Pose {
  Vec3 position;
  Vec3 euler;
};

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize({800, 600}); }
  // Sets both the field of view and the orthographic size, so the same call serves either mode.
  // The expected numbers in ScreenAxesAndExtents depend on the 50 and the 7 here.
  Camera& MakeCamera(const Pose& pose, bool ortho, std::string name = "Cam") {
    SceneObject& o = SceneObject::Create(std::move(name));
    o.GetTransform().SetPositionAndRotation(pose.position, math::Euler(pose.euler));
    Camera& c = o.AddComponent<Camera>();
    c.SetOrthographic(ortho);
    c.SetFieldOfView(50.0f);
    c.SetOrthographicSize(7.0f);
    return c;
  }
  // A member, so each test starts with a fresh app; the main camera test needs a world with no
  // camera in it.
  App app;
};

// No turn, then pitch with yaw, then all three angles, so that a mistake in rotation order or roll
// shows up.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{3, 10, -12}, {35, 20, 0}},
    {{-5, 2, 8}, {-10, 200, 15}},
};
// In camera space, with z as the depth. (-7, 6, 3) lies outside the perspective view, whose half
// height at depth 3 is about 1.4, so projection must not clamp to the screen.
const Vec3 kPoints[] = {{0, 0, 10}, {4, -3, 25}, {-7, 6, 3}, {1, 1, 0.5f}};

// A point projected to the screen and cast back lies on the ray, at its screen depth.
TEST_F(CameraTest, ScreenRayAndBackProjectionAgreeWithWorldToScreen) {
  for (bool ortho : {false, true}) {
    for (const Pose& pose : kPoses) {
      Camera& cam = MakeCamera(pose, ortho);
      for (Vec3 local : kPoints) {
        SCOPED_TRACE(testing::Message() << "ortho " << ortho << " point " << local.x << "," << local.y << ","
                                        << local.z);
        // Place the point in front of this camera.
        Vec3 world = cam.GetTransform().TransformPoint(local);
        Vec3 screen = cam.WorldToScreenPoint(world);
        // Screen z is the distance along the camera's forward axis in world units, not a depth
        // buffer value; this is what lets ScreenToWorldPoint undo the projection.
        EXPECT_NEAR(screen.z, local.z, 1e-3f);

        ExpectNear(cam.ScreenToWorldPoint(screen), world, 2e-3f);

        Ray ray = cam.ScreenPointToRay(Vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        Vec3 toPoint = world - ray.origin;
        // With a unit direction this is the distance along the ray to the spot closest to the
        // point; what is left after subtracting it is the sideways error.
        float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_LT(glm::length(toPoint - ray.direction * along), 2e-3f);
        // The ray starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - cam.GetTransform().GetPosition(), cam.GetTransform().GetForward()),
                    cam.GetNearClip(), 1e-4f);
      }
      app.GetWorld().DestroyNow(cam.GetSceneObject());
    }
  }
}

TEST_F(CameraTest, ScreenCentreIsTheForwardAxis) {
  for (bool ortho : {false, true}) {
    Camera& cam = MakeCamera(kPoses[1], ortho);
    const Transform& t = cam.GetTransform();
    Vec3 onAxis = t.GetPosition() + t.GetForward() * 20.0f;
    Vec3 screen = cam.WorldToScreenPoint(onAxis);
    EXPECT_NEAR(screen.x, 400.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 300.0f, 1e-2f);
    EXPECT_NEAR(screen.z, 20.0f, 1e-3f);
    Ray ray = cam.ScreenPointToRay(Vec2(400, 300));
    ExpectNear(ray.direction, t.GetForward(), 1e-5f);
    app.GetWorld().DestroyNow(cam.GetSceneObject());
  }
}

// Screen axes: +X of the camera is screen right, +Y screen up; origin bottom left.
TEST_F(CameraTest, ScreenAxesAndExtents) {
  Camera& persp = MakeCamera(kPoses[0], false);
  // The field of view is vertical, so half of 50 degrees gives the half height: 10 * tan(25) is
  // about 4.66, and the 4:3 aspect makes the half width about 6.22.
  float halfH = 10.0f * std::tan(math::Radians(25.0f));
  float halfW = halfH * 800.0f / 600.0f;
  ExpectNear(persp.WorldToScreenPoint({halfW, halfH, 10}), {800, 600, 10}, 1e-2f);
  ExpectNear(persp.WorldToScreenPoint({-halfW, -halfH, 10}), {0, 0, 10}, 1e-2f);
  app.GetWorld().DestroyNow(persp.GetSceneObject());

  Camera& ortho = MakeCamera(kPoses[0], true);
  // Half the height is the orthographic size, 7, and half the width is 7 * 800 / 600, about 9.33.
  // Depth does not change this, so depths 3 and 42 both use the same extents.
  ExpectNear(ortho.WorldToScreenPoint({7.0f * 800 / 600, -7.0f, 3}), {800, 0, 3}, 1e-2f);
  ExpectNear(ortho.ScreenToWorldPoint({0, 600, 42}), {-7.0f * 800 / 600, 7.0f, 42}, 1e-3f);
}

// The matrices the drawing side uses land points where WorldToScreenPoint says.
TEST_F(CameraTest, MatricesAgreeWithScreenProjection) {
  for (bool ortho : {false, true}) {
    Camera& cam = MakeCamera(kPoses[2], ortho);
    Mat4 vp = cam.ViewProjectionMatrix();
    for (Vec3 local : kPoints) {
      Vec3 world = cam.GetTransform().TransformPoint(local);
      Vec4 clip = vp * Vec4(world, 1.0f);
      // The perspective divide, which brings visible points into -1 to 1 before they are scaled to
      // pixels.
      Vec3 ndc = Vec3(clip) / clip.w;
      Vec3 screen = cam.WorldToScreenPoint(world);
      EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 800.0f, screen.x, 1e-2f);
      EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 600.0f, screen.y, 1e-2f);
      // Between the clip planes the depth is inside the GL range.
      EXPECT_GT(ndc.z, -1.0f);
      EXPECT_LT(ndc.z, 1.0f);
    }
    // Near and far planes map to the ends of the depth range.
    const Transform& t = cam.GetTransform();
    // The points are taken on the forward axis, where the distance from the camera equals the
    // depth.
    Vec4 n = vp * Vec4(t.GetPosition() + t.GetForward() * cam.GetNearClip(), 1.0f);
    Vec4 f = vp * Vec4(t.GetPosition() + t.GetForward() * cam.GetFarClip(), 1.0f);
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-3f);
    EXPECT_NEAR(f.z / f.w, 1.0f, 1e-3f);
    app.GetWorld().DestroyNow(cam.GetSceneObject());
  }
}

TEST_F(CameraTest, FrustumCullsBoxesOutsideTheView) {
  Camera& cam = MakeCamera(kPoses[0], false);
  EXPECT_TRUE(cam.CanSee(Bounds::FromCenterSize({0, 0, 10}, Vec3(1))));
  EXPECT_FALSE(cam.CanSee(Bounds::FromCenterSize({0, 0, -10}, Vec3(1))));   // behind
  // At depth 10 the view is only about 6.2 wide to each side.
  EXPECT_FALSE(cam.CanSee(Bounds::FromCenterSize({50, 0, 10}, Vec3(1))));   // far right
  EXPECT_FALSE(cam.CanSee(Bounds::FromCenterSize({0, 0, 2000}, Vec3(1))));  // past far
  EXPECT_TRUE(cam.CanSee(Bounds::FromCenterSize({0, 0, -1}, Vec3(4))));     // straddles the near plane
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::GetMain(), nullptr);
  Camera& first = MakeCamera(kPoses[0], false, "First");
  Camera& tagged = MakeCamera(kPoses[1], false, "Tagged");
  EXPECT_EQ(Camera::GetMain(), &first);  // no tag yet: the first enabled
  tagged.GetSceneObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::GetMain(), &tagged);
  // The tag alone is not enough: a disabled camera loses its place to an untagged one that is
  // enabled.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::GetMain(), &first);
  tagged.SetEnabled(true);
  first.GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::GetMain(), &tagged);
  tagged.GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::GetMain(), nullptr);
  first.GetSceneObject().SetActive(true);
  EXPECT_EQ(Camera::GetMain(), &first);
  Destroy(first.GetSceneObject());
  // Destroy is deferred, so a frame has to run before the camera is gone.
  app.Frame(1.0f / 60);
  EXPECT_EQ(Camera::GetMain(), nullptr);
}

}  // namespace
