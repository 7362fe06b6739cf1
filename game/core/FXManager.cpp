/*
 * Each public method picks a template, a height and the rules for rotation and scale, then hands
 * them to one shared function that clones, sizes, parents and schedules the removal of the copy.
 * The two death effects take one more step through PlaySpawn. Callers reach the templates through
 * a static instance that is set when the first manager is created.
 */
#include "game/core/FXManager.h"

#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {
// None gives the copy no rotation at all; Template takes over the template's own.
enum class Rotation { None, Template };
// Given applies the caller's number; Template leaves the clone's scale untouched and ignores the
// number.
enum class Scale { Given, Template };

engine::SceneObject* Play(const engine::SceneObject* templ, const char* role, const engine::Vec3& pos, float height,
                          Rotation rot, Scale scaleRule, float scale, engine::Transform* parent) {
  if (!templ) {
    engine::Log::Errorf("FXManager: no {} effect template is set", role);
    return nullptr;
  }
  // The quaternion takes w first, so (1, 0, 0, 0) is the identity.
  engine::Quat rotation = rot == Rotation::Template ? templ->GetTransform().GetRotation() : engine::Quat(1, 0, 0, 0);
  engine::SceneObject& copy = engine::Clone(*templ, pos + engine::Vec3(0, height, 0), rotation);
  // The limit acts only above 10: a scale of 10 stays 10, while 12 becomes 1.5. The result is used
  // for all three axes.
  if (scaleRule == Scale::Given) {
    // Very large requests are capped rather than filling the screen.
    float s = scale > 10.0f ? 1.5f : scale;
    copy.GetTransform().SetLocalScale(engine::Vec3(s));
  }
  if (parent) copy.GetTransform().SetParent(parent);
  // Removal is scheduled here, so callers need not destroy the copy, and must not use the returned
  // pointer once kLifetime has passed.
  engine::Destroy(copy, FXManager::kLifetime);
  return &copy;
}
}  // namespace

// A manager created while another is registered does not replace it, so callers keep getting the
// first one's templates.
void FXManager::OnCreate() {
  if (!_instance) _instance = this;
}

engine::SceneObject* FXManager::PlaySpawnGood(const engine::Vec3& pos, float scale, engine::Transform* parent) {
  return Play(datas.spawnGood.Get(), "spawnGood", pos, 0.0f, Rotation::None, Scale::Given, scale, parent);
}
engine::SceneObject* FXManager::PlaySpawnGold(const engine::Vec3& pos, float scale, engine::Transform* parent) {
  return Play(datas.spawnGold.Get(), "spawnGold", pos, 0.0f, Rotation::None, Scale::Given, scale, parent);
}
engine::SceneObject* FXManager::PlaySpawnEvil(const engine::Vec3& pos, float scale) {
  return Play(datas.spawnEvil.Get(), "spawnEvil", pos, 2.0f, Rotation::None, Scale::Given, scale, nullptr);
}
// Both death effects pass through here with the same role text, so the log line for an unset
// template does not tell which of the two is missing.
engine::SceneObject* FXManager::PlaySpawn(const engine::Ref<engine::SceneObject>& spawnObj, const engine::Vec3& pos,
                                          float scale) {
  return Play(spawnObj.Get(), "death", pos, 2.0f, Rotation::None, Scale::Given, scale, nullptr);
}
engine::SceneObject* FXManager::PlayAllyDead(const engine::Vec3& pos, float scale) {
  return PlaySpawn(datas.allyDead, pos, scale);
}
engine::SceneObject* FXManager::PlayEnemyDead(const engine::Vec3& pos, float scale) {
  return PlaySpawn(datas.enemyDead, pos, scale);
}
// Hit effects keep the template's size, so the 1.0f is only a filler argument. The height comes
// from offSet, which the other hit effects use too.
engine::SceneObject* FXManager::PlayAttackHit(const engine::Vec3& pos) {
  return Play(datas.attackHit.Get(), "attackHit", pos, offSet, Rotation::None, Scale::Template, 1.0f, nullptr);
}
engine::SceneObject* FXManager::PlayEnemyAttackHit(const engine::Vec3& pos) {
  return Play(datas.enemyAttackHit.Get(), "enemyAttackHit", pos, offSet, Rotation::None, Scale::Template, 1.0f,
              nullptr);
}
engine::SceneObject* FXManager::PlayBananaHit(const engine::Vec3& pos) {
  return Play(datas.bananaHit.Get(), "bananaHit", pos, offSet, Rotation::None, Scale::Template, 1.0f, nullptr);
}
engine::SceneObject* FXManager::PlaySeedHit(const engine::Vec3& pos) {
  return Play(datas.seedHit.Get(), "seedHit", pos, offSet, Rotation::None, Scale::Template, 1.0f, nullptr);
}
// The template comes from the caller instead of datas, so different bullets can bring their own
// effect.
engine::SceneObject* FXManager::PlayBulletHit(const engine::SceneObject* obj, const engine::Vec3& pos) {
  return Play(obj, "bullet hit", pos, offSet, Rotation::None, Scale::Template, 1.0f, nullptr);
}
// Skill effects keep the template's rotation, unlike the others, and sit 0.15 above the given
// point.
engine::SceneObject* FXManager::PlaySkill(const engine::Vec3& pos, float scale, engine::Transform* parent) {
  return Play(datas.skillCharge.Get(), "skillCharge", pos, 0.15f, Rotation::Template, Scale::Given, scale, parent);
}
engine::SceneObject* FXManager::PlaySkillShockwave(const engine::Vec3& pos, float scale, engine::Transform* parent) {
  return Play(datas.skillShockwave.Get(), "skillShockwave", pos, 0.15f, Rotation::Template, Scale::Given, scale,
              parent);
}
