/*
 * Creates scene objects inside a scene, attaches components and keeps an object in the same scene
 * as its parent. The scene owns the object, and the object owns its components. World hears of
 * attached components and active changes only when the scene runs, while a parent change is
 * reported whenever a World exists.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene) : Object(std::move(name)), transform_(*this), scene_(&scene) {}

SceneObject::~SceneObject() {
  // Components go first, while the object (and its Transform) still exists.
  components_.clear();
}

SceneObject& SceneObject::Create(std::string name, Scene* scene) {
  Scene& target = scene ? *scene : World::Current().GetActiveScene();
  auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), target));
  SceneObject& ref = *obj;
  target.Adopt(std::move(obj));
  // A new object has no parent yet, so its own flag and the scene decide.
  ref.activeInHierarchy_ = ref.activeSelf_ && target.IsRunning();
  return ref;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Set before World is told, because the component reaches its object and transform through the
  // owner.
  c.owner_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  if (scene_->IsRunning()) World::Current().OnComponentAttached(c);
  return c;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_->IsRunning()) {
    World::Current().OnActiveChanged(*this);
  }
}

void SceneObject::OnParentChanged() {
  Transform* p = transform_.GetParent();
  // An object that becomes a root stays in the scene it is in.
  Scene* target = p ? p->GetSceneObject().scene_ : scene_;
  // A destroyed object stays in its scene's list until the destroys finish.
  if (target != scene_ && !destroyed_) {
    // A child lives in its parent's scene, with its whole subtree.
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      subtree.push_back(o);
      for (Transform* c : o->transform_.GetChildren()) stack.push_back(&c->GetSceneObject());
    }
    for (SceneObject* o : subtree) {
      auto owned = o->scene_->Release(*o);
      // Release must come first, as it needs the old scene and index; Adopt then writes the new
      // index.
      o->scene_ = target;
      target->Adopt(std::move(owned));
    }
  }
  // Needed even when the scene is unchanged, since the new parent may be inactive.
  if (World::HasCurrent()) World::Current().OnActiveChanged(*this);
}

std::string SceneObject::Path() const {
  std::string path = GetName();
  for (const Transform* t = transform_.GetParent(); t; t = t->GetParent())
    path = t->GetSceneObject().GetName() + "/" + path;
  return path;
}

}  // namespace engine
