#pragma once
// One piece of the island map: its tier, the tile sold on it and the groups it
// switches for the tier owner (land, scenery, price, ground or bridge variant,
// navigation obstacle). The name carries "_[Hidden]" while hidden and
// "_[Unlocked]" once unlocked; unlocking freezes the groups as they stand.
#include "engine/navigation/NavObstacle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class LandBuySlot;

namespace Thistlebay::Map {

class Platform : public engine::ComponentOf<Platform> {
 public:
  // Set in the scene.
  int _tier = 1;  // 0: starting land, owned from the start, in no tier
  engine::Ref<LandBuySlot> _landSlot;
  engine::Ref<engine::Transform> _landGroup;
  engine::Ref<engine::Transform> _environmentGroup;  // each child switched on its own
  engine::Ref<engine::Transform> _priceGroup;
  engine::Ref<engine::Transform> _groundGroup;
  engine::Ref<engine::Transform> _bridgeGroup;
  engine::Ref<engine::NavObstacle> _navMeshObstacle;
  bool isLock_land = false;
  bool isLock_env = false;
  bool isLock_price = false;

  int Tier() const { return _tier; }
  bool IsUnlocked() const { return isLock_land; }

  void ShowAll();
  void HideAll();
  // Price display and obstacle together; isToggleEnv sends the scenery the other way.
  void ShowPrice(bool isToggleEnv);
  void HidePrice(bool isToggleEnv);
  void ForceHidePrice();
  void ShowEnvironment();
  void HideEnvironment();
  void SetToGround();
  void SetToBridge();
  // 1 unlocks, 2 flips, anything else locks (the tile's isUnlocked and the freeze).
  void ToggleUnlock(int isForce);

  static constexpr const char* kHiddenMark = "_[Hidden]";
  static constexpr const char* kUnlockedMark = "_[Unlocked]";

 private:
  // The requested state, or the object's own state while locked.
  static bool CheckLock(const engine::SceneObject* obj, bool isLocked, bool output);
  void TogglePlatform(bool isActive);
  void ToggleLand(bool isActive);
  void SetEnvironment(bool on);
};

}  // namespace Thistlebay::Map
