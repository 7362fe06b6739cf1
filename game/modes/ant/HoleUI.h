#pragma once
// The hole's panel: kept over the hole on screen, it shows how many units the main
// currency holds, the store-full sign, and the worker and capacity counts. It pops
// up on every change and hides again after a while, unless the store is full.
#include "engine/runtime/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class AnimationController;
}
class Currency;

class HoleUI : public engine::ComponentOf<HoleUI, MonoSingleton<HoleUI>> {
 public:
  Currency* _mainCurrency = nullptr;
  engine::Ref<engine::AnimationController> _anim;       // states "Show" and "Hide"
  engine::Ref<engine::SceneObject> _followHoleGroup;    // kept over the hole
  engine::Ref<engine::SceneObject> _resourceFullGroup;  // shown exactly while full
  engine::Ref<engine::TextLabel> _resourceCount_TMP;
  float _showDuration = 2.0f;
  engine::Ref<engine::TextLabel> _workerAmountTMP;
  engine::Ref<engine::TextLabel> _capacityAmountTMP;
  float _currentDuration = 0.0f;  // exactly 0 while hidden
  engine::Ref<engine::Transform> _target;
  bool _isFull = false;

  static constexpr const char* kWorkerFormat = "<color=#F14235>{0}</color> Workers";
  static constexpr const char* kCapacityFormat = "<color=#F14235>{0}</color> Capacity";

  void SetResourceCount(int amount, int max);
  // -1 keeps the worker label as it is.
  void UpdateStats(int workerCount);
  void SetFollowTarget(engine::Transform* target) { _target = target; }

 protected:
  void OnFirstActive() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  void Show();
  void Hide();
};
