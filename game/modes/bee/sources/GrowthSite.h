#pragma once
// What a gardening plot and a resource generator share: both grow a plant, show
// their state on a label with three signs, and place a resource when ripe.
namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class BaseResource;
class UI_follow_worldObject;

namespace Thistlebay::Gardening::GrowthSite {

// Shows, of the label's first three children, only the sign of `state`
// (0 empty, 1 growing, 2 ready). Without a label nothing happens.
void ShowSign(UI_follow_worldObject* label, int state);

// One frame of growth: the plant scales from 0.5 towards 1.5 over `duration`.
// True once the growing time has reached it.
bool Grow(float& plantScale, float& growingTime, float duration, engine::Transform* plant);

// A copy of `sample` placed on `parent` with the spawn effect; the copy's resource.
BaseResource* PlaceResource(const engine::SceneObject& sample, engine::Transform* parent);

}  // namespace Thistlebay::Gardening::GrowthSite
