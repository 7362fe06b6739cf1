#include "game/modes/sheep/AnimalUnitManager.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/Random.h"
#include "game/core/PlayEvents.h"
#include "game/modes/sheep/CameraControl.h"
#include "game/modes/sheep/CountBobbleTrigger.h"
#include "game/modes/sheep/GameUIManager.h"

void AnimalUnitManager::OnFirstActive() {
  if (!_animalUnitGroup) return;
  // Copy first: registering may reorder nothing, but destroying sheep later changes the children.
  std::vector<engine::Transform*> children = _animalUnitGroup->GetChildren();
  for (engine::Transform* child : children) {
    if (AnimalUnit* unit = child->GetSceneObject().GetComponent<AnimalUnit>()) {
      Register(*unit);
      unit->onDestroy.Add(this, &AnimalUnitManager::Unregister);
    }
  }
}

engine::Vec3 AnimalUnitManager::TargetPosition() const {
  return _targetPosition ? _targetPosition->GetPosition() : engine::Vec3(0.0f);
}

void AnimalUnitManager::SetTargetPos(engine::Transform* target) { _targetPosition = target; }

engine::Vec3 AnimalUnitManager::GetRandomTargetPosition() const {
  const float x = engine::Random::Range(-_targetRange, _targetRange);
  const float z = engine::Random::Range(-_targetRange, _targetRange);
  return TargetPosition() + engine::Vec3(x, 0.0f, z);
}

void AnimalUnitManager::StartRun() {
  StartedRunning = true;
  _currentRewarded = 0;
  if (OnStartRunning.HasListeners()) OnStartRunning.Invoke();
}

void AnimalUnitManager::OnUnitSpawn(AnimalUnit& unit) {
  Register(unit);
  unit.onDestroy.Add(this, &AnimalUnitManager::Unregister);
}

void AnimalUnitManager::Register(AnimalUnit& unit) {
  for (const auto& listed : animalUnits)
    if (listed.Get() == &unit) return;
  if (_animalUnitGroup) unit.GetTransform().SetParent(_animalUnitGroup.Get());
  animalUnits.emplace_back(&unit);
}

void AnimalUnitManager::Unregister(AnimalUnit& unit) {
  const auto it = std::find_if(animalUnits.begin(), animalUnits.end(),
                               [&unit](const engine::Ref<AnimalUnit>& r) { return r.Get() == &unit; });
  if (it == animalUnits.end()) return;
  animalUnits.erase(it);
  // A scene going away takes every sheep with it; that decides nothing.
  if (GetSceneObject().IsDestroyQueued()) return;
  if (animalUnits.empty()) {
    // Sheep lost after the win (a wolf in the pasture) do not take the win back.
    if (_levelWon) return;
    if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowFailScreen();
    PlayEvents::Raise(PlayEvent::LevelLost, this);
    return;
  }
  // The last sheep still on its way may be the one removed: the rest are all
  // home then, and the level is won rather than left hanging.
  if (StartedRunning && AllRewarded()) EndLevel();
}

AnimalUnit* AnimalUnitManager::GetNearestUnit(const engine::Vec3& predactorPos) const {
  AnimalUnit* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& ref : animalUnits) {
    AnimalUnit* unit = ref.Get();
    if (!unit || unit->TargetLocked()) continue;
    const float d = engine::math::Distance(unit->GetTransform().GetPosition(), predactorPos);
    if (d < best) {
      best = d;
      nearest = unit;
    }
  }
  return nearest;
}

void AnimalUnitManager::OnUnitRewarded(AnimalUnit& target) {
  ++_currentRewarded;
  if (CountBobbleTrigger* bubbles = CountBobbleTrigger::Instance())
    bubbles->SpawnRequest(target.GetTransform(), _currentRewarded);
  if (AllRewarded()) EndLevel();
}

bool AnimalUnitManager::AllRewarded() const {
  for (const auto& ref : animalUnits)
    if (ref && !ref->isRewarded) return false;
  return true;
}

void AnimalUnitManager::EndLevel() {
  // Sheep still coming home after the win end it again; the win is told once.
  if (!_levelWon) PlayEvents::Raise(PlayEvent::LevelWon, this);
  _levelWon = true;
  if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowEndScreen();
  if (CameraControl* camera = CameraControl::Instance()) camera->StartEndScreen();
}
