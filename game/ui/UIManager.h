#pragma once
// The colony screen's HUD manager: the coin display, the four secondary counts and
// the factories of the floating labels that follow world objects.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/ui/UI_follow_worldObject.h"
#include "game/wallet/BasePanelUI.h"

class TopUIPanel;

class UIManager : public engine::ComponentOf<UIManager> {
 public:
  // The manager registered when created (null when none).
  static UIManager* Instance() { return s_instance.Get(); }

  // Set in the scene: the parent of each kind of floating label and its template.
  engine::Ref<engine::Transform> _parentTransform;
  engine::Ref<engine::Transform> _parentTransform_gardenPlot;
  engine::Ref<engine::Transform> _parentTransform_worker;
  engine::Ref<engine::Transform> _parentTransform_storage;
  engine::Ref<engine::Transform> _parentTransform_stall;
  engine::Ref<engine::Transform> _parentTransform_shop;
  engine::Ref<UI_follow_worldObject> _resourceGroupPrefab;
  engine::Ref<UI_follow_worldObject> _gardenPlotGroupPrefab;
  engine::Ref<UI_follow_worldObject> _workerUIPrefab;
  engine::Ref<UI_follow_worldObject> _storageUIPrefab;
  engine::Ref<UI_follow_worldObject> _stallUIPrefab;
  engine::Ref<UI_follow_worldObject> _shopUIPrefab;
  engine::Ref<TopUIPanel> _coinPanel;   // kept in the scene; coins show on _goldPanel
  engine::Ref<BasePanelUI> _goldPanel;  // set in the scene: the coin panel (a GoldPanelUI)
  engine::Ref<TopUIPanel> _seedPanel;
  engine::Ref<TopUIPanel> _pollenPanel;
  engine::Ref<TopUIPanel> _rockPanel;
  engine::Ref<TopUIPanel> _metalPanel;

  // The coin panel shows `amount` through its format; the coins are not touched.
  void SetCoinTMP(int amount);
  void SetSeedTMP(int amount);
  void SetPollenTMP(int amount);
  void SetRockTMP(int amount);
  void SetMetalTMP(int amount);

  // Each returns a new, active label that follows `targetObj` (null without a template).
  UI_follow_worldObject* CreateResourceGroupUI(engine::SceneObject& targetObj);
  UI_follow_worldObject* CreateGardenPlotGroupUI(engine::SceneObject& targetObj);
  UI_follow_worldObject* CreateWorkerUI(engine::SceneObject& targetObj);
  UI_follow_worldObject* CreateStorageUI(engine::SceneObject& targetObj);
  UI_follow_worldObject* CreateStallUI(engine::SceneObject& targetObj);
  UI_follow_worldObject* CreateShopUI(engine::SceneObject& targetObj);

 protected:
  void OnCreate() override;

 private:
  static UI_follow_worldObject* CreateLabel(const engine::Ref<UI_follow_worldObject>& prefab,
                                            const engine::Ref<engine::Transform>& parent,
                                            engine::SceneObject& targetObj);
  static inline engine::Ref<UIManager> s_instance;
};
