#pragma once
// Short-lived visual effects by role: a copy of the template at a position, sized,
// destroyed two seconds later. The first one created registers itself.
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class FXManager : public engine::ComponentOf<FXManager> {
 public:
  // Effect templates, set in the scene.
  struct FXData {
    engine::Ref<engine::SceneObject> spawnGood;
    engine::Ref<engine::SceneObject> spawnEvil;
    engine::Ref<engine::SceneObject> spawnGold;
    engine::Ref<engine::SceneObject> allyDead;
    engine::Ref<engine::SceneObject> enemyDead;
    engine::Ref<engine::SceneObject> attackHit;
    engine::Ref<engine::SceneObject> enemyAttackHit;
    engine::Ref<engine::SceneObject> bananaHit;
    engine::Ref<engine::SceneObject> seedHit;
    engine::Ref<engine::SceneObject> skillCharge;
    engine::Ref<engine::SceneObject> skillShockwave;
  };

  static FXManager* Instance() { return _instance.Get(); }

  FXData datas;
  float offSet = 0.0f;  // height of hit effects above the given point

  // Each returns the copy (null when the template is unset, with a log line).
  engine::SceneObject* PlaySpawnGood(const engine::Vec3& pos, float scale, engine::Transform* parent = nullptr);
  engine::SceneObject* PlaySpawnGold(const engine::Vec3& pos, float scale, engine::Transform* parent = nullptr);
  engine::SceneObject* PlaySpawnEvil(const engine::Vec3& pos, float scale);
  engine::SceneObject* PlayAllyDead(const engine::Vec3& pos, float scale);
  engine::SceneObject* PlayEnemyDead(const engine::Vec3& pos, float scale);
  engine::SceneObject* PlayAttackHit(const engine::Vec3& pos);
  engine::SceneObject* PlayEnemyAttackHit(const engine::Vec3& pos);
  engine::SceneObject* PlayBananaHit(const engine::Vec3& pos);
  engine::SceneObject* PlaySeedHit(const engine::Vec3& pos);
  engine::SceneObject* PlayBulletHit(const engine::SceneObject* obj, const engine::Vec3& pos);
  engine::SceneObject* PlaySkill(const engine::Vec3& pos, float scale, engine::Transform* parent = nullptr);
  engine::SceneObject* PlaySkillShockwave(const engine::Vec3& pos, float scale, engine::Transform* parent = nullptr);

  // How long every effect copy lives.
  static constexpr float kLifetime = 2.0f;

 protected:
  void OnCreate() override;

 private:
  engine::SceneObject* PlaySpawn(const engine::Ref<engine::SceneObject>& spawnObj, const engine::Vec3& pos,
                                 float scale);
  static inline engine::Ref<FXManager> _instance;
};
