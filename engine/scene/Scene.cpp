/*
 * Owns scene objects in creation order and keeps a registry of scene builders by name. An object
 * stores its own place in the list, so Release finds it without a search, at the price of
 * renumbering whenever the list shifts. The loader half only checks a name or index against the
 * registry and passes the name to World, which does the replacing later.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool running)
    : name_(std::move(name)), buildIndex_(buildIndex), running_(running) {}

Scene::~Scene() {
  if (World::HasCurrent()) World::Current().ForgetScene(this);
  // Children before parents is not needed: Transforms hold plain pointers only,
  // but detach everything first so no destructor walks a freed parent.
  for (auto& o : objects_) {
    o->transform_.parent_ = nullptr;
    o->transform_.children_.clear();
  }
  objects_.clear();
}

void Scene::Adopt(std::unique_ptr<SceneObject> o) {
  o->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(o));
}

// The object must be in this scene's list, since its stored index is used unchecked. Ownership
// passes to the caller, and the index is stale until another Adopt sets it.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& o) {
  size_t i = o.sceneIndex_;
  std::unique_ptr<SceneObject> owned = std::move(objects_[i]);
  // Keep creation order: erase in place (scenes are small enough; order matters for look-ups).
  objects_.erase(objects_.begin() + static_cast<long>(i));
  // Only the objects behind the gap moved: taking B from {A, B, C, D} gives C index 1 and D index
  // 2.
  for (size_t k = i; k < objects_.size(); ++k) objects_[k]->sceneIndex_ = k;
  return owned;
}

// One pass with a read and a write index, where erasing objects singly would shift the tail again
// and again. With X destroyed in {A, X, B}, A stays at 0, B moves to 1 and the list shrinks to 2.
void Scene::ReleaseDestroyed(std::vector<std::unique_ptr<SceneObject>>& into) {
  size_t w = 0;
  for (size_t r = 0; r < objects_.size(); ++r) {
    if (objects_[r]->destroyed_) {
      into.push_back(std::move(objects_[r]));
      continue;
    }
    objects_[r]->sceneIndex_ = w;
    if (w != r) objects_[w] = std::move(objects_[r]);
    ++w;
  }
  // The slots cut off here are empty by now, their pointers having been moved out, so no object is
  // freed.
  objects_.resize(w);
}

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_)
    if (!o->GetTransform().GetParent()) roots.push_back(o.get());
  return roots;
}

// For "Canvas/Shop/BuyButton" the root name is "Canvas" and "Shop/BuyButton" is looked up below
// it. Several roots may share a name: when the rest is not found under one, the search goes on to
// the next.
SceneObject* Scene::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->GetTransform().GetParent() || o->GetName() != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->GetTransform().Find(path.substr(slash + 1))) return &t->GetSceneObject();
  }
  return nullptr;
}

// --- loader ------------------------------------------------------------------

SceneLoader& SceneLoader::Instance() {
  static SceneLoader loader;
  return loader;
}

int SceneLoader::Register(std::string name, SceneBuilder builder) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) {
      // Registering a known name swaps the builder and keeps the build index, so names stay unique
      // and indices held elsewhere stay valid.
      entries_[i].builder = std::move(builder);
      return static_cast<int>(i);
    }
  entries_.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(entries_.size() - 1);
}

bool SceneLoader::Has(std::string_view name) const { return IndexOf(name) >= 0; }

int SceneLoader::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the entry list, so it must not be kept across Register or Clear. An index
// out of range gives null.
const std::string* SceneLoader::NameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<size_t>(buildIndex)].name;
}

const SceneBuilder* SceneLoader::BuilderOf(std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].builder;
}

std::vector<std::string> SceneLoader::Names() const {
  std::vector<std::string> names;
  for (const auto& e : entries_) names.push_back(e.name);
  return names;
}

void SceneLoader::Clear() { entries_.clear(); }

void SceneLoader::LoadScene(std::string_view name) {
  if (!Instance().Has(name)) {
    Log::Errorf("Scene '{}' is not registered", name);
    return;
  }
  World::Current().RequestLoad(std::string(name));
}

void SceneLoader::LoadScene(int buildIndex) {
  const std::string* name = Instance().NameAt(buildIndex);
  if (!name) {
    Log::Errorf("No scene with build index {}", buildIndex);
    return;
  }
  World::Current().RequestLoad(*name);
}

}  // namespace engine
