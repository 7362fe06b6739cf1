/*
 * Switches the parts of one platform on and off, with requests for land, price and scenery passing
 * through a lock. ShowAll and HideAll set these groups together; ShowPrice and HidePrice also move
 * the navigation obstacle, which stands while an unbought tile shows its price. ToggleUnlock sets
 * the three locks, after which CheckLock answers with the present state instead of the requested
 * one. The unlocked mark in the object's name doubles as state, since it decides whether the locks
 * still need to change.
 */
#include "game/land/Platform.h"

#include <string>

#include "game/land/LandBuySlot.h"

namespace Thistlebay::Map {
namespace {

engine::SceneObject* ObjectOf(const engine::Ref<engine::Transform>& group) {
  return group ? &group->GetSceneObject() : nullptr;
}

void SetActive(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

bool HasMark(const std::string& name, std::string_view mark) { return name.find(mark) != std::string::npos; }

std::string WithoutMark(std::string name, std::string_view mark) {
  // Removes every occurrence, so a name marked more than once also ends up without the mark.
  for (size_t at = name.find(mark); at != std::string::npos; at = name.find(mark)) name.erase(at, mark.size());
  return name;
}

}  // namespace

bool Platform::CheckLock(const engine::SceneObject* obj, bool isLocked, bool output) {
  if (!isLocked || !obj) return output;
  // The object's own flag, not that of its parents, so writing it back changes nothing even under
  // an inactive parent.
  return obj->IsActiveSelf();
}

void Platform::TogglePlatform(bool isActive) {
  engine::SceneObject* land = ObjectOf(_landGroup);
  SetActive(land, CheckLock(land, isLock_land, isActive));
  engine::SceneObject* priceObj = ObjectOf(_priceGroup);
  SetActive(priceObj, CheckLock(priceObj, isLock_price, isActive));
  SetEnvironment(isActive);
}

void Platform::SetEnvironment(bool on) {
  engine::SceneObject* env = ObjectOf(_environmentGroup);
  if (!env) return;
  // Copy: switching a child may run code that reparents.
  const std::vector<engine::Transform*> children = _environmentGroup->GetChildren();
  const bool state = CheckLock(env, isLock_env, on);
  for (engine::Transform* child : children) child->GetSceneObject().SetActive(state);
}

void Platform::ToggleLand(bool isActive) {
  // Passable land means no obstacle. Land once bought stays passable: showing its
  // tier again (when the next one opens) must not wall in what stands on it.
  const LandBuySlot* slot = _landSlot.Get();
  if (slot && slot->isBought) isActive = true;
  // The obstacle takes the opposite of the argument: ToggleLand(false) raises it unless the tile
  // is bought.
  if (_navMeshObstacle) _navMeshObstacle->GetSceneObject().SetActive(!isActive);
}

void Platform::ShowAll() {
  TogglePlatform(true);
  // TogglePlatform has already handled the price group; this call is needed for the obstacle.
  // Passing true would hide the scenery just shown.
  ShowPrice(false);
  if (HasMark(GetSceneObject().GetName(), kHiddenMark))
    GetSceneObject().SetName(WithoutMark(GetSceneObject().GetName(), kHiddenMark));
  GetSceneObject().SetActive(true);
}

void Platform::HideAll() {
  TogglePlatform(false);
  // Takes the obstacle away, so a hidden platform does not block the way. The platform's own
  // object is not switched off, only its groups.
  HidePrice(false);
  if (!HasMark(GetSceneObject().GetName(), kHiddenMark))
    GetSceneObject().SetName(GetSceneObject().GetName() + kHiddenMark);
}

void Platform::ShowPrice(bool isToggleEnv) {
  GetSceneObject().SetActive(true);
  engine::SceneObject* priceObj = ObjectOf(_priceGroup);
  SetActive(priceObj, CheckLock(priceObj, isLock_price, true));
  ToggleLand(false);
  if (isToggleEnv) HideEnvironment();
}

void Platform::HidePrice(bool isToggleEnv) {
  engine::SceneObject* priceObj = ObjectOf(_priceGroup);
  SetActive(priceObj, CheckLock(priceObj, isLock_price, false));
  ToggleLand(true);
  if (isToggleEnv) ShowEnvironment();
}

// Still obeys the price lock and, unlike HidePrice, leaves the obstacle and the scenery alone.
void Platform::ForceHidePrice() {
  engine::SceneObject* priceObj = ObjectOf(_priceGroup);
  SetActive(priceObj, CheckLock(priceObj, isLock_price, false));
}

void Platform::ShowEnvironment() { SetEnvironment(true); }
void Platform::HideEnvironment() { SetEnvironment(false); }

void Platform::SetToGround() {
  SetActive(ObjectOf(_groundGroup), true);
  SetActive(ObjectOf(_bridgeGroup), false);
}

void Platform::SetToBridge() {
  SetActive(ObjectOf(_groundGroup), false);
  SetActive(ObjectOf(_bridgeGroup), true);
}

void Platform::ToggleUnlock(int isForce) {
  LandBuySlot* slot = _landSlot.Get();
  // The flip is worked out first, and the next line replaces it for any isForce but 2. Without a
  // tile the current state comes from isLock_land.
  bool unlocked = !(slot ? slot->isUnlocked : IsUnlocked());
  if (isForce != 2) unlocked = isForce == 1;
  if (slot) slot->isUnlocked = unlocked;

  if (unlocked) {
    // A marked platform keeps its locks as they are and does not get the mark twice; the tile's
    // flag has already been written above.
    if (HasMark(GetSceneObject().GetName(), kUnlockedMark)) return;
    GetSceneObject().SetName(GetSceneObject().GetName() + kUnlockedMark);
    isLock_land = isLock_env = isLock_price = true;
  } else if (HasMark(GetSceneObject().GetName(), kUnlockedMark)) {
    // The locks are released only together with the mark, so locks set in the scene on an unmarked
    // platform survive ToggleUnlock(0).
    GetSceneObject().SetName(WithoutMark(GetSceneObject().GetName(), kUnlockedMark));
    isLock_land = isLock_env = isLock_price = false;
  }
}

}  // namespace Thistlebay::Map
