#include "engine/render/ContactShadow.h"

#include <algorithm>

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

ContactShadow::Disc ContactShadow::GetDisc() const {
  const Vec3 p = GetTransform().GetPosition();
  const float height = p.y - groundHeight_;
  Disc d;
  // A hair above the ground, so it is not lost in the ground's own depth.
  d.center = Vec3(p.x, groundHeight_ + 0.02f, p.z);
  const float rise = fadeHeight_ > 0.0f ? std::clamp(height / fadeHeight_, 0.0f, 1.0f) : (height > 0.0f ? 1.0f : 0.0f);
  // The object's own size scales its shadow (a grown unit, a bigger kind).
  const Vec3 scale = glm::abs(GetTransform().GetLossyScale());
  d.radius = radius_ * std::max(scale.x, scale.z) * (1.0f + 0.5f * rise);
  d.darkness = height < -0.05f ? 0.0f : std::clamp(strength_, 0.0f, 1.0f) * (1.0f - rise);
  return d;
}

Bounds ContactShadow::WorldBounds() const {
  const Disc d = GetDisc();
  Bounds b;
  if (d.darkness <= 0.0f || d.radius <= 0.0f) return b;
  b.Encapsulate(d.center - Vec3(d.radius, 0.01f, d.radius));
  b.Encapsulate(d.center + Vec3(d.radius, 0.01f, d.radius));
  return b;
}

void ContactShadow::Register(RenderRegistry& registry, bool add) { registry.Set(this, add); }

}  // namespace engine
