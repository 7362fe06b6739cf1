#include "game/modes/sheep/LevelManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/LoadingScreen.h"
#include "game/core/Tags.h"
#include "game/modes/sheep/LevelData.h"

void LevelManager::OnCreate() {
  MonoSingleton<LevelManager>::OnCreate();
  FindSheepGroup();
  if (_sheepGroup) _sheepGroup->SetActive(false);
}

void LevelManager::OnFirstActive() { LoadLevel(0); }

void LevelManager::FindSheepGroup() {
  if (_sheepGroup) return;
  // The group may already be hidden, so inactive objects count too.
  engine::World::Current().ForEachObject([this](engine::SceneObject& o) {
    if (!_sheepGroup && !o.IsDestroyQueued() && o.CompareTag(tags::SheepGroup)) _sheepGroup = &o;
  });
}

void LevelManager::LoadLevel(int) {
  if (!levelGroupTransform) return;
  if (levelGroupTransform->GetChildCount() > 0) {
    engine::SceneObject& old = levelGroupTransform->GetChild(0)->GetSceneObject();
    engine::Destroy(old);
    // The old level's target point stays registered until its destruction is
    // done; a level made before would lose its own target point to it as a duplicate.
    StopRoutine(_pendingLevel);
    _pendingLevel = StartRoutine(CreateLevelOnceGone(&old));
    return;
  }
  CreateLevel();
}

engine::Routine LevelManager::CreateLevelOnceGone(engine::Ref<engine::SceneObject> old) {
  co_await engine::Until([old] { return !old; });
  CreateLevel();
}

void LevelManager::CreateLevel() {
  LevelData* data = LevelData::Instance();
  engine::SceneObject* prefab = data ? data->GetLevelPrefab(0) : nullptr;
  if (!prefab) return;
  engine::SceneObject& level = engine::Clone(*prefab, levelGroupTransform.Get());
  level.GetTransform().SetLocalPosition(engine::Vec3(0.0f));
}

void LevelManager::InitLevel() {
  FindSheepGroup();
  if (_sheepGroup) _sheepGroup->SetActive(false);
  LoadLevel(0);
}

void LevelManager::ShowSheepGroup() {
  if (!_sheepGroup) return;
  _sheepGroup->SetActive(true);
  engine::Transform& group = _sheepGroup->GetTransform();
  for (int i = 0; i < group.GetChildCount(); ++i) {
    engine::SceneObject& sheep = group.GetChild(i)->GetSceneObject();
    if (i < sheepAmount)
      sheep.SetActive(true);
    else
      engine::Destroy(sheep);
  }
}

void LevelManager::OnNextLevel() {
  if (LevelData* data = LevelData::Instance()) data->ToNextLevel();
  // The loading scene goes on to the scene that asked for it, not to the truck game.
  LoadingScreen::RequestNextScene(GetSceneObject().GetScene().GetName());
  engine::SceneLoader::LoadScene("LoadingScene");
}

void LevelManager::RestartLevel() { engine::SceneLoader::LoadScene(GetSceneObject().GetScene().GetName()); }
