/*
 * Runs a resource node through its cycle of being hit, breaking and coming back. Workers register
 * themselves, and one shared routine, InteractUpdate, takes hit points for the whole group through
 * SetCurrentAmount. At zero OnResDead stops that routine, drops the pieces and starts two more:
 * HideGraphic removes the model and RespawnRes restores the node after _respawnTime. The flag
 * _isDropped is set from death to respawn and keeps one death from dropping twice.
 */
#include "game/truck/ResourceHolder.h"

#include <algorithm>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "game/core/AnimParams.h"
#include "game/core/PlayEvents.h"
#include "game/truck/Truck.h"
#include "game/truck/WoodCollectorSpawner.h"
#include "game/truck/WoodWorker.h"
#include "game/tuning/DataSettings.h"
#include "game/wallet/Currency.h"

using engine::Vec3;

namespace {
// The tuning record of a level.
DataSettings::Res TuningFor(int level) {
  // Levels run on across materials: 1 and 2 are wood, 3 is the first stone record.
  // Truck::CheckResourceLevel compares the same number with the tool level, so a level 3 node
  // needs a tool of level 3.
  const DataSettings& s = DataSettings::InForce();
  switch (level) {
    case 2:
      return s.woodRes_lvl_2;
    case 3:
      return s.stoneRes_lvl_1;
    case 1:
      return s.woodRes_lvl_1;
    default:
      engine::Log::Errorf("ResourceHolder: no resource level {} (levels 1 to 3); level 1 is used", level);
      return s.woodRes_lvl_1;
  }
}
}  // namespace

std::string ResourceHolder::GetCurrencyId() const { return _currency ? _currency->ID() : std::string(); }

void ResourceHolder::SetCurrentAmount(int value) {
  // Stored without a clamp, so a strong hit can leave it below zero; IsAlive treats that like
  // zero, and the respawn writes the full count again.
  _currentAmount = value;
  if (_currentAmount <= 0) OnResDead();
}

Vec3 ResourceHolder::GetInteractPosition() const { return GetTransform().GetPosition(); }

std::string ResourceHolder::GetName() const { return GetSceneObject().GetName(); }

// --- start and end ---------------------------------------------------------------------

void ResourceHolder::OnFirstActive() {
  // The tuning record replaces the hit points, drop count and respawn time set in the scene.
  const DataSettings::Res res = TuningFor(_resourceLevel);
  _resourceCount = res.maxHp;
  _dropAmount = res.dropAmount;
  _currentAmount = res.maxHp;
  _respawnTime = res.respawnTime;
  // A record without hit points starts the node dead. This comes after the drop count and respawn
  // time are set, because OnResDead uses both.
  if (res.maxHp <= 0) OnResDead();
  _initialScale = GetTransform().GetLocalScale();
  // Without a shrink origin the node's own position is kept, though SetSizeByHealth then returns
  // before it needs it.
  _lastOriginPos = _shrinkOrigin ? _shrinkOrigin->GetPosition() : GetTransform().GetPosition();
  _anim = GetComponent<engine::AnimationController>();
}

void ResourceHolder::OnDestroy() {
  if (WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance()) spawner->Unregister(*this);
}

// --- workers -------------------------------------------------------------------------------

void ResourceHolder::RegisterInteract(WoodWorker& worker) {
  // A worker already listed is not added again, since the length of the list counts towards the
  // damage.
  for (const auto& w : _registedWorker)
    if (w == &worker) return;
  _registedWorker.emplace_back(&worker);
  if (!_interacting) _interacting = StartRoutine(InteractUpdate());
}

void ResourceHolder::UnregisterInteract(WoodWorker& worker) {
  auto it = std::find_if(_registedWorker.begin(), _registedWorker.end(),
                         [&](const engine::Ref<WoodWorker>& w) { return w == &worker; });
  if (it == _registedWorker.end()) return;
  _registedWorker.erase(it);
  // The hit routine ends by itself at its next test if nobody registers again
  // before then; a worker that does is served by the same routine, so the node
  // never runs two (which would hit twice per cycle) and a contact that flickers
  // does not restart the rhythm.
}

// Takes no hit points itself, as InteractUpdate does that; it just makes sure a node at zero has
// gone through its death.
bool ResourceHolder::Interact(WoodWorker&) {
  if (_currentAmount <= 0) OnResDead();
  return true;
}

engine::Routine ResourceHolder::InteractUpdate() {
  co_await engine::Seconds(0.175f);
  for (;;) {
    // Workers destroyed without unregistering leave null references, which would otherwise count
    // as hitters and keep the routine running.
    std::erase_if(_registedWorker, [](const engine::Ref<WoodWorker>& w) { return !w; });
    if (_registedWorker.empty()) {
      // Reset before leaving, so that the next RegisterInteract sees no routine and starts a new
      // one.
      _interacting.Reset();
      co_return;
    }
    if (IsAlive()) {
      // The pause comes before the animation and the damage, so with 3 hits per second set, a
      // living node is hit about every 0.15 + 0.33 = 0.48 s.
      co_await engine::Seconds(0.15f);
      if (_anim) _anim->Play(anim_params::Interact);
      PlayEvents::Raise(PlayEvent::NodeHit, this);
    }
    const int damage = DataSettings::InForce().baseWorkerDamage;
    const int toolLevel = Truck::Instance() ? Truck::Instance()->_tool.GetLevel() : 1;
    const int workers = static_cast<int>(_registedWorker.size());
    // The tool bonus is a whole-number division: levels 1 to 4 add nothing, 5 to 9 add 1 per
    // worker. With a base damage of 10, three workers and tool level 5, one hit takes 10 + 3 * 1 =
    // 13. The base damage does not grow with the number of workers.
    SetCurrentAmount(_currentAmount - damage - workers * (toolLevel / 5));
    co_await engine::Seconds(1.0f / _interactPerSec);
  }
}

// --- death and respawn ------------------------------------------------------------------------

void ResourceHolder::OnResDead() {
  if (_isDropped) return;
  PlayEvents::Raise(PlayEvent::NodeBroken, this);
  if (WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance()) spawner->Unregister(*this);
  if (_interacting) StopRoutine(_interacting);
  _interacting.Reset();
  if (_collider) _collider->SetEnabled(false);
  DropRes();
  _registedWorker.clear();

  float hideDelay = 0.0f;
  // A listener, such as the one RockResHolder adds, brings its own way to vanish, so the model
  // goes without delay. Otherwise the die animation gets 2 seconds before the model is hidden.
  if (OnDie.HasListeners()) {
    OnDie.Invoke();
  } else {
    if (_anim) _anim->Play(anim_params::Die);
    hideDelay = 2.0f;
  }
  _hideRoutine = StartRoutine(HideGraphic(hideDelay));
  if (respawnCoroutine) StopRoutine(respawnCoroutine);
  respawnCoroutine = StartRoutine(RespawnRes());
  _isDropped = true;
}

engine::Routine ResourceHolder::HideGraphic(float time) {
  co_await engine::Seconds(time);
  if (_resGraphic) _resGraphic->SetActive(false);
  _isVisible = false;
}

engine::Routine ResourceHolder::RespawnRes() {
  co_await engine::Seconds(_respawnTime);
  // A respawn time shorter than the hiding delay must not leave the new life hidden.
  if (_hideRoutine) StopRoutine(_hideRoutine);
  if (_resGraphic) _resGraphic->SetActive(true);
  if (_anim) _anim->Play(anim_params::ResourceAppear);
  // Cleared so that the next death is handled; while it is set, OnResDead returns at once.
  _isDropped = false;
  SetCurrentAmount(_resourceCount);
  if (_collider) _collider->SetEnabled(true);
  _isVisible = true;
}

void ResourceHolder::DropRes() {
  engine::SceneObject* piece = engine::AssetStore::LoadTemplate(resAddress);
  // Without a template the node still dies and respawns, but leaves no pieces.
  if (!piece) return;
  WoodCollectorSpawner* spawner = WoodCollectorSpawner::Instance();
  const Vec3 at = GetTransform().GetPosition() + Vec3(0.0f, 2.0f, 0.0f);
  const engine::Quat rotation = piece->GetTransform().GetRotation();
  for (int i = 0; i < _dropAmount; ++i) {
    engine::SceneObject& copy = engine::Clone(*piece, at, rotation);
    if (spawner) spawner->AddDropRes(copy);
  }
}

void ResourceHolder::SetSizeByHealth() {
  const float health =
      _resourceCount != 0 ? static_cast<float>(_currentAmount) / static_cast<float>(_resourceCount) : 0.0f;
  // The curve turns the share of hit points left into a scale factor: 15 of 60 is read at 0.25.
  // The factor applies to the initial scale, not the current one, so repeated calls do not add up.
  const float factor = _shrinkCurve.Evaluate(health);
  GetTransform().SetLocalScale(_initialScale * factor);
  if (!_shrinkOrigin) return;
  // Scaling moves the shrink origin, so the node is shifted by the difference to hold that point,
  // such as the foot of a tree, in place.
  GetTransform().Translate(_lastOriginPos - _shrinkOrigin->GetPosition());
  _lastOriginPos = _shrinkOrigin->GetPosition();
}
