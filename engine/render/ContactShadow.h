#pragma once
// A soft dark disc on the ground under a small moving unit, where the sun's shadow
// map is too coarse to show one. Drawn at high quality only. The disc lies flat at
// the ground height right under the object and fades (and spreads) as the object
// rises above it, gone at `fadeHeight`.
#include "engine/render/Renderer.h"

namespace engine {

class ContactShadow : public ComponentOf<ContactShadow, Renderer> {
 public:
  ContactShadow() = default;
  explicit ContactShadow(float radius, float strength = 0.45f) : radius_(radius), strength_(strength) {}

  // Units from the centre to where the disc fades out, on the ground (scaled with the object).
  float GetRadius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  // How dark the centre is: 0 none, 1 black.
  float GetStrength() const { return strength_; }
  void SetStrength(float s) { strength_ = s; }
  // The ground's height under the object (world y).
  float GetGroundHeight() const { return groundHeight_; }
  void SetGroundHeight(float y) { groundHeight_ = y; }
  // Height above the ground at which the disc is gone.
  float GetFadeHeight() const { return fadeHeight_; }
  void SetFadeHeight(float h) { fadeHeight_ = h; }

  // The disc as it is drawn now: its centre on the ground, radius and darkness
  // (darkness 0 when the object is too high or below the ground).
  struct Disc {
    Vec3 center{0.0f};
    float radius = 0.0f;
    float darkness = 0.0f;
  };
  Disc GetDisc() const;
  Bounds WorldBounds() const override;

 protected:
  void Register(RenderRegistry& registry, bool add) override;

 private:
  float radius_ = 0.5f;
  float strength_ = 0.45f;
  float groundHeight_ = 0.0f;
  float fadeHeight_ = 3.0f;
};

}  // namespace engine
