#include "game/modes/sheep/Gate.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "game/core/AnimParams.h"
#include "game/core/PlayEvents.h"
#include "game/core/Tags.h"
#include "game/modes/sheep/CameraControl.h"

void Gate::OnFirstActive() {
  _anim = GetComponent<engine::AnimationController>();
  if (_anim) _anim->SetBool(anim_params::IsOpen, false);
  if (_uiGroup) _uiGroup->SetActive(true);
  ShowCount();
}

void Gate::ShowCount() {
  if (_requirement_TMP)
    _requirement_TMP->SetText(fmt::format("{0}/{1}", std::min(_currentAmount, _requirementAmount), _requirementAmount));
}

bool Gate::Counts(const AnimalUnit& unit) const {
  return std::any_of(_units.begin(), _units.end(),
                     [&unit](const engine::Ref<AnimalUnit>& r) { return r.Get() == &unit; });
}

void Gate::Uncount(AnimalUnit& unit) {
  std::erase_if(_units, [&unit](const engine::Ref<AnimalUnit>& r) { return r.Get() == &unit || !r; });
  --_currentAmount;
  ShowCount();
}

void Gate::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(tags::AnimalUnit) || _currentAmount >= _requirementAmount) return;
  AnimalUnit* unit = other.GetSceneObject().GetComponent<AnimalUnit>();
  if (!unit || Counts(*unit)) return;
  // A counted sheep that is removed no longer stands at the gate.
  unit->onDestroy.Add(this, std::function<void(AnimalUnit&)>([this](AnimalUnit& gone) { Uncount(gone); }));
  _units.emplace_back(unit);
  ++_currentAmount;
  ShowCount();
  if (_currentAmount == _requirementAmount) {
    StopRoutine(_delayOpenGate);
    _delayOpenGate = StartRoutine(DelayOpenGate());
  }
}

// Only a sheep this gate counted is uncounted: one that arrived while the gate
// was full was never counted, and taking it off would open a gap in the count.
void Gate::OnTriggerLeave(engine::Collider& other) {
  if (!other.CompareTag(tags::AnimalUnit) || _currentAmount <= 0) return;
  AnimalUnit* unit = other.GetSceneObject().GetComponent<AnimalUnit>();
  if (!unit || !Counts(*unit)) return;
  unit->onDestroy.RemoveAll(this);
  Uncount(*unit);
}

engine::Routine Gate::DelayOpenGate() {
  co_await engine::Seconds(1.0f);
  // Already open: sheep walking through refill the count, which changes nothing.
  if (_currentAmount < _requirementAmount || IsOpen()) co_return;
  if (_anim) _anim->SetBool(anim_params::IsOpen, true);
  PlayEvents::Raise(PlayEvent::GateOpened, this);
  if (CameraControl* camera = CameraControl::Instance()) camera->StartReward();
  if (_uiGroup) _uiGroup->SetActive(false);
  co_await engine::Seconds(1.0f);
  for (size_t i = 0; i < _obstacles.size() && i < 2; ++i)
    if (_obstacles[i]) _obstacles[i]->SetEnabled(false);
}
