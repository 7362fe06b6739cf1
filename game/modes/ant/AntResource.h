#pragma once
// A heap of food that ant workers take apart one unit at a time. It shrinks as its
// units go and disappears with the last one. Its contact collider, tagged
// "ResourceObj", sits on a child object; workers and the hole's range look the
// resource up from that child's parent upwards.
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {
class Collider;
}
class Currency;

class AntResource : public engine::ComponentOf<AntResource> {
 public:
  Currency* _currency = nullptr;                 // what one unit adds to
  int _maxHealth = 5;                            // units in a full resource
  engine::Ref<engine::Transform> _shrinkOrigin;  // stays put in the world while shrinking
  engine::AnimationCurve _shrinkCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  int _heatlh = 0;                          // units left
  float _randomAngleRange = 10.0f;          // degrees of spread of stand points
  float _skinThickness = 0.3f;              // stand point's distance from the surface
  float _targetHeight = 0.4f;               // world height of stand-point rays
  engine::Ref<engine::Collider> _collider;  // body that stand-point rays must hit
  engine::Vec3 _lastOriginPos{0.0f};
  engine::Vec3 _initialScale{1.0f};
  bool _isInHoleRange = false;

  void SetInHoleRange(bool value) { _isInHoleRange = value; }
  bool CheckValidaty() const { return _isInHoleRange; }
  int Health() const { return _heatlh; }

  // Takes one unit: true with the currency's id while any were left, else false
  // with an empty id. The last unit destroys the resource at the end of the frame.
  bool Pickup(std::string& id);
  // A point just off the surface on the side that faces `fromPos`; the resource's
  // own position when no ray reaches the body.
  engine::Vec3 GetPickupPos(const engine::Vec3& fromPos) const;

  static constexpr int kPickupPosAttempts = 1000;

 protected:
  void OnFirstActive() override;
  void OnDestroy() override;

 private:
  void Resize();
};
