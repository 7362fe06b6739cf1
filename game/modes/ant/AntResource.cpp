/*
 * Keeps the unit count of one resource and what follows from it. The resource registers with the
 * AntResourceManager on first activation and leaves it on destruction; in between, Pickup hands
 * out units, rescales the object through Resize and destroys it with the last. GetPickupPos finds
 * a place to stand by casting rays at the body.
 */
#include "game/modes/ant/AntResource.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/modes/ant/AntResourceManager.h"
#include "game/wallet/Currency.h"

using engine::Vec3;

void AntResource::OnFirstActive() {
  _heatlh = _maxHealth;
  _initialScale = GetTransform().GetLocalScale();
  if (_shrinkOrigin) _lastOriginPos = _shrinkOrigin->GetPosition();
  if (AntResourceManager* manager = AntResourceManager::Instance()) manager->Register(this);
}

void AntResource::OnDestroy() {
  if (AntResourceManager* manager = AntResourceManager::Instance()) manager->Unregister(this);
}

bool AntResource::Pickup(std::string& id) {
  id.clear();
  if (_heatlh <= 0) return false;
  // A unit of no currency could never be stored; better refuse it than hand out an empty id.
  if (!_currency) {
    engine::Log::Errorf("Ant resource \"{}\" has no currency; nothing is taken", GetSceneObject().Path());
    return false;
  }
  id = _currency->ID();
  --_heatlh;
  // The object lives until the end of the frame, so the resize below still has something to work
  // on.
  if (_heatlh == 0) engine::Destroy(GetSceneObject());
  Resize();
  return true;
}

void AntResource::Resize() {
  engine::Log::Info("Set Size");
  // 3 units left of 5 evaluates the curve at 0.6; the result multiplies the initial scale, not the
  // current one, so pickups do not compound.
  const float left = static_cast<float>(_heatlh) / static_cast<float>(_maxHealth);
  GetTransform().SetLocalScale(_initialScale * _shrinkCurve.Evaluate(left));
  if (!_shrinkOrigin) return;
  // Scaling moves every point but the object's own origin; put the chosen point back.
  GetTransform().Translate(_lastOriginPos - _shrinkOrigin->GetPosition());
  _lastOriginPos = _shrinkOrigin->GetPosition();
}

Vec3 AntResource::GetPickupPos(const Vec3& fromPos) const {
  if (!_collider) return GetTransform().GetPosition();
  for (int attempt = 0; attempt < kPickupPosAttempts; ++attempt) {
    Vec3 d = fromPos - _collider->GetTransform().GetPosition();
    d.y = 0.0f;
    const float length = engine::math::Length(d);
    // Standing on the resource itself: no side faces anything.
    if (length <= 0.0f) break;
    // Each try turns the direction by a new random angle, which spreads the workers and gives a
    // missed ray another chance.
    const float angle = engine::Random::Range(-_randomAngleRange, _randomAngleRange);
    d = engine::math::AngleAxisDeg(angle, engine::math::kUp) * d;
    const Vec3 origin(fromPos.x, _targetHeight, fromPos.z);
    engine::RaycastHit hit;
    // d points from the body to fromPos, hence the minus; the ray reaches no farther than their
    // horizontal distance.
    if (_collider->Raycast(origin, -d / length, hit, length)) return hit.point + hit.normal * _skinThickness;
  }
  return GetTransform().GetPosition();
}
