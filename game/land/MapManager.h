#pragma once
// Applies one platform operation to every platform of the map (the direct children
// of _platformGroup). For controls and designers; the game itself never calls it.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Thistlebay::Map {

class MapManager : public engine::ComponentOf<MapManager> {
 public:
  // The last one created, or null.
  static MapManager* Instance() { return _instance.Get(); }

  engine::Ref<engine::Transform> _platformGroup;  // set in the scene

  void ShowAll();
  void HideAll();
  void ShowEnvironment();
  void HideEnvironment();
  // Both pass isToggleEnv true: price display and scenery go opposite ways.
  void ShowPrice();
  void HidePrice();

 protected:
  void OnCreate() override;

 private:
  template <class F>
  void ForEachPlatform(F&& f);
  static inline engine::Ref<MapManager> _instance;
};

}  // namespace Thistlebay::Map
