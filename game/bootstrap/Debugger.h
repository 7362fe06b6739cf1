#pragma once
// Development builds only: a button that adds 1000 coins with the fly effect.
#include "engine/render/Sprite.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

class Debugger : public engine::ComponentOf<Debugger> {
 public:
  engine::Sprite _flyIconSprite;
  engine::Ref<engine::SceneObject> addGoldButtonObj;  // hidden unless shown at creation

  void AddGold();

 protected:
  void OnCreate() override;
};
