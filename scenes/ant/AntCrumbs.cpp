/*
 * Watches the resource's health from frame to frame and turns each drop into cloned crumbs,
 * coloured and timed for removal one by one.
 */
#include "scenes/ant/AntCrumbs.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/modes/ant/AntResource.h"

namespace islehaul::ant {

void AntCrumbs::OnFirstActive() { seen_ = resource ? resource->Health() : 0; }

void AntCrumbs::OnLateFrame() {
  if (!resource) return;
  const int now = resource->Health();
  // With 2 per unit, a fall from 10 to 7 throws 6 crumbs; a fall to 0 throws atEnd instead,
  // however many units went.
  if (now < seen_) Burst(now == 0 ? atEnd : perUnit * (seen_ - now));
  seen_ = now;
}

void AntCrumbs::Burst(int count) {
  engine::SceneObject* prefab = engine::AssetStore::LoadTemplate(crumbTemplate);
  if (!prefab) return;
  const engine::Vec3 at =
      GetTransform().GetPosition() + engine::Vec3(0.0f, 0.6f * GetTransform().GetLossyScale().y, 0.0f);
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& crumb = engine::Clone(*prefab, at, engine::math::Identity());
    if (auto* mesh = crumb.GetComponent<engine::MeshRenderer>()) mesh->SetColor(color);
    engine::Destroy(crumb, lifetime);
  }
}

}  // namespace islehaul::ant
