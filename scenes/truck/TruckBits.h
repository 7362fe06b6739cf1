#pragma once
// Small scene-side behaviours of the truck scene: how a dropped piece lands, how the
// load on the truck bed springs back after it sways, and a hint arrow's bob.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class PhysicsBody;
class UiRect;
class Transform;
}  // namespace engine
class TruckCamera;

namespace islehaul::truck {

// A dropped piece hops from where the node let it go to a spot on the ground beside it.
class PieceHop : public engine::ComponentOf<PieceHop> {
 public:
  float groundY = 0.25f;
  float spread = 1.3f;     // how far from straight below it may land
  float duration = 0.45f;  // seconds in the air

 protected:
  void OnFirstActive() override;
  void OnFrame() override;

 private:
  engine::Vec3 from_{0.0f}, to_{0.0f};
  float t_ = -1.0f;
};

// The joint of the bed's loose parts: pulls each body back to its rest pose while
// WobbleTween kicks it, so the load sways and settles instead of tumbling.
class BedSpring : public engine::ComponentOf<BedSpring> {
 public:
  std::vector<engine::Ref<engine::PhysicsBody>> bodies;
  float stiffness = 70.0f;  // per second squared, per radian

 protected:
  void OnFirstActive() override;
  void OnPhysicsStep() override;

 private:
  std::vector<engine::Vec3> restPositions_;
};

// Bobs its object up and down (a tutorial arrow over its target).
class HintBob : public engine::ComponentOf<HintBob> {
 public:
  float height = 0.6f;
  float period = 1.2f;

 protected:
  void OnFirstActive() override;
  void OnFrame() override;

 private:
  engine::Vec3 base_{0.0f};
  float t_ = 0.0f;
};

// Fits the follow camera to the window's shape. The field of view is vertical, so a
// tall screen needs a wider one to see as much across; and a wide vertical view from
// the landscape angle reaches over the coast to the horizon, leaving the top of a
// phone held upright empty sea and sky. So the camera also tips down (about the point
// it looks at, the same distance away) until the top of its view stays well below the
// horizon: the truck's surroundings and the land ahead fill the screen instead.
class ViewFit : public engine::ComponentOf<ViewFit> {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<TruckCamera> follow;  // its offsets tip with the camera; none: the field of view only
  float verticalFov = 50.0f;        // on a wide screen
  float minHorizontal = 62.0f;      // degrees across, at the least
  float maxVertical = 84.0f;
  float horizonMargin = 16.0f;  // degrees the top of the view stays below the horizon
  float maxPitch = 80.0f;       // degrees down, at the most

  // The pitch (degrees below the horizon) for a field of view, from the scene's own.
  float FittedPitch(float fov, float basePitch) const;

 protected:
  void OnFirstActive() override;
  void OnLateFrame() override;

 private:
  engine::Quat baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 baseOffset_{0.0f}, baseZoom_{0.0f};
  float basePitch_ = 0.0f;
  bool based_ = false;
};

// Points from the truck towards the tutorial step's place while the step's own arrow
// is not in sight (off the screen, or hidden where it would cover the HUD): an arrow
// on the HUD a little way out from the truck, turned towards the place. A world label
// itself, so it too keeps off the HUD.
class HintCompass : public engine::ComponentOf<HintCompass> {
 public:
  engine::Ref<engine::Transform> truck;
  engine::Ref<engine::UiRect> arrow;  // the HUD arrow; the sprite points down
  float distance = 130.0f;            // canvas units out from the truck
  float margin = 24.0f;               // pixels the place stays inside the screen to count as in sight

 protected:
  void OnLateFrame() override;
};

// The first view of a run: the whole island from high above, its coast and the land
// for sale around the start, held a moment; then the camera glides down behind the
// truck and the follow camera takes over.
class OpeningView : public engine::ComponentOf<OpeningView> {
 public:
  engine::Ref<TruckCamera> follow;
  engine::Vec3 islandMin{0.0f}, islandMax{0.0f};  // the box the first view takes in, coast included
  float hold = 0.8f;                              // seconds on the whole island
  float glide = 1.6f;                             // seconds down to the truck

 protected:
  void OnFirstActive() override;
  void OnLateFrame() override;

 private:
  // Back along the follow camera's line of sight until the island fits the screen
  // between the top bar and the hints, in this window's shape.
  void FitOverview();
  engine::Vec3 overview_{0.0f};
  float t_ = 0.0f;
  bool done_ = false;
};

}  // namespace islehaul::truck
