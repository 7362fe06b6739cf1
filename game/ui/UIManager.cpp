/*
 * Passes HUD counts on to their panels and creates the floating labels that follow scene objects.
 * OnCreate publishes the manager as the shared instance, so the last one created wins. The setters
 * skip a panel that is not set. The label creators all go through CreateLabel and differ only in
 * prefab and parent.
 */
#include "game/ui/UIManager.h"

#include "engine/scene/World.h"
#include "game/ui/TopUIPanel.h"

void UIManager::OnCreate() { s_instance = this; }

void UIManager::SetCoinTMP(int amount) {
  if (_goldPanel) _goldPanel->UpdatePanel(amount);
}

void UIManager::SetSeedTMP(int amount) {
  if (_seedPanel) _seedPanel->SetCurrecncyTMP(amount);
}
void UIManager::SetPollenTMP(int amount) {
  if (_pollenPanel) _pollenPanel->SetCurrecncyTMP(amount);
}
void UIManager::SetRockTMP(int amount) {
  if (_rockPanel) _rockPanel->SetCurrecncyTMP(amount);
}
void UIManager::SetMetalTMP(int amount) {
  if (_metalPanel) _metalPanel->SetCurrecncyTMP(amount);
}

UI_follow_worldObject* UIManager::CreateLabel(const engine::Ref<UI_follow_worldObject>& prefab,
                                              const engine::Ref<engine::Transform>& parent,
                                              engine::SceneObject& targetObj) {
  // An unset prefab gives no label, so callers must be ready for null.
  if (!prefab) return nullptr;
  UI_follow_worldObject& label = engine::Clone(*prefab, engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0), parent.Get());
  // Set before SetActive, so whatever activation triggers already finds the target.
  label.Obj = &targetObj;
  label.GetSceneObject().SetActive(true);
  return &label;
}

UI_follow_worldObject* UIManager::CreateResourceGroupUI(engine::SceneObject& targetObj) {
  return CreateLabel(_resourceGroupPrefab, _parentTransform, targetObj);
}
UI_follow_worldObject* UIManager::CreateGardenPlotGroupUI(engine::SceneObject& targetObj) {
  return CreateLabel(_gardenPlotGroupPrefab, _parentTransform_gardenPlot, targetObj);
}
UI_follow_worldObject* UIManager::CreateWorkerUI(engine::SceneObject& targetObj) {
  return CreateLabel(_workerUIPrefab, _parentTransform_worker, targetObj);
}
// Comes back as the base type: a caller that wants SetResAmount has to cast to StorageUI.
UI_follow_worldObject* UIManager::CreateStorageUI(engine::SceneObject& targetObj) {
  return CreateLabel(_storageUIPrefab, _parentTransform_storage, targetObj);
}
UI_follow_worldObject* UIManager::CreateStallUI(engine::SceneObject& targetObj) {
  return CreateLabel(_stallUIPrefab, _parentTransform_stall, targetObj);
}
UI_follow_worldObject* UIManager::CreateShopUI(engine::SceneObject& targetObj) {
  return CreateLabel(_shopUIPrefab, _parentTransform_shop, targetObj);
}
