#include "scenes/look/MotionCues.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/RockResHolder.h"
#include "game/truck/Truck.h"
#include "scenes/feedback/FeedbackCues.h"
#include "scenes/look/NodeMotion.h"

namespace islehaul::look {

using engine::Vec3;

NodeMotion* MotionCues::MotionOf(const ResourceHolder& node) {
  engine::SceneObject* graphic = node._resGraphic.Get();
  if (!graphic) return nullptr;
  if (NodeMotion* motion = graphic->GetComponent<NodeMotion>()) return motion;
  auto& motion = graphic->AddComponent<NodeMotion>();
  motion.kind = dynamic_cast<const RockResHolder*>(&node) ? NodeMotion::Kind::Rock : NodeMotion::Kind::Tree;
  return &motion;
}

void MotionCues::OnCreate() { PlayEvents::onEvent.Add(this, &MotionCues::OnPlayEvent); }

void MotionCues::OnDestroy() { PlayEvents::onEvent.RemoveAll(this); }

void MotionCues::OnPlayEvent(PlayEvent event, const engine::Component* who) {
  if (event != PlayEvent::NodeHit && event != PlayEvent::NodeBroken) return;
  const auto* node = dynamic_cast<const ResourceHolder*>(who);
  if (!node) return;
  NodeMotion* motion = MotionOf(*node);
  if (!motion) return;
  // The workers stand between the truck and the node: it gives way from that side.
  const Vec3 at = node->GetTransform().GetPosition();
  Vec3 away(0.0f, 0.0f, 1.0f);
  if (const Truck* truck = Truck::Instance()) away = at - truck->GetTransform().GetPosition();
  if (event == PlayEvent::NodeHit)
    motion->Hit(away);
  else
    motion->Break(away);
}

void AddMotionCues(engine::Scene& scene) {
  // On the object of the scene's feedback cues, when it has them: motion is more of
  // what the screen shows of play, and the scene's objects stay as they were.
  for (engine::SceneObject* root : scene.RootObjects())
    if (root->GetComponent<feedback::FeedbackCues>()) {
      root->AddComponent<MotionCues>();
      return;
    }
  engine::SceneObject::Create("Motion", &scene).AddComponent<MotionCues>();
}

}  // namespace islehaul::look
