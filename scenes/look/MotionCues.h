#pragma once
// Hands the truck game's moments of play to the motion of what they happen to: a
// blow on a tree or rock makes its graphic lean away from the truck's side and swing
// back (and a rock crack), a node that breaks falls or bursts (NodeMotion, added to a
// node's graphic at its first blow). One per scene, added by the scene list like the
// sound and feedback cues, so no game class knows of it. It only draws: nothing the
// game reads is moved, and it draws no random numbers.
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "game/core/PlayEvents.h"

namespace engine {
class Scene;
}
class ResourceHolder;

namespace islehaul::look {

class NodeMotion;

class MotionCues : public engine::ComponentOf<MotionCues> {
 public:
  // The motion of a node's graphic, made at the first call; null without a graphic.
  static NodeMotion* MotionOf(const ResourceHolder& node);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnPlayEvent(PlayEvent event, const engine::Component* who);
};

// Adds the cues to the scene, after its feedback cues.
void AddMotionCues(engine::Scene& scene);

}  // namespace islehaul::look
