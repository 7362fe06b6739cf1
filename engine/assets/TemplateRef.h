#pragma once
// A template named by its store path ("Res/WoodDrop"), as a data asset holds one.
// It is looked up at its first use, not when the asset file is read, so a scene
// builder may register the template after the asset has loaded.
//
//   struct LevelData : DataAsset { std::vector<TemplateRef<>> _levels; };
//   struct Tutorial : DataAsset { TemplateRef<BaseTutorial> tutorialPrefab; };
#include <string>
#include <type_traits>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/LogText.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// T is SceneObject (the template's root) or a component class found on the root.
template <class T = SceneObject>
class TemplateRef {
  static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                "a template is held as its root object or as a component on the root");

 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string path, std::string origin = {})
      : path_(std::move(path)), origin_(std::move(origin)) {}

  const std::string& GetPath() const { return path_; }
  // No template named (written as null).
  bool IsEmpty() const { return path_.empty(); }
  // Where it was read, "file 'x.json', field 'y'", for error lines; empty when set in code.
  const std::string& GetOrigin() const { return origin_; }

  // The template (built on first use in the running App), or null: when empty, and
  // with one error line per handle when nothing is registered at the path or its
  // root lacks T. A template registered later is found by the next call.
  T* Get() const;
  T* operator->() const { return Get(); }
  // Calls get(): an unknown template is reported, not silently false.
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const TemplateRef& o) const { return path_ == o.path_; }

 private:
  void Report(const std::string& problem) const {
    if (reported_) return;
    reported_ = true;
    if (origin_.empty())
      Log::Errorf("Template '{}' not found: {}", ShortForLog(path_), problem);
    else
      Log::Errorf("Data asset {}: {}", origin_, problem);
  }

  std::string path_;
  std::string origin_;
  mutable Ref<T> cached_;  // the built template; tests false once it is rebuilt or its App ends
  mutable bool reported_ = false;
};

template <class T>
T* TemplateRef<T>::Get() const {
  if (path_.empty()) return nullptr;
  if (T* hit = cached_.Get()) return hit;
  if (!AssetStore::HasTemplate(path_)) {
    Report("no template is registered at '" + ShortForLog(path_) + "'");
    return nullptr;
  }
  SceneObject* root = AssetStore::LoadTemplate(path_);  // logs why it cannot be built
  if (!root) return nullptr;
  T* found = nullptr;
  if constexpr (std::is_same_v<T, SceneObject>)
    found = root;
  else
    found = root->GetComponent<T>();
  if (!found) {
    Report("the template at '" + ShortForLog(path_) + "' has no " + AssetStore::TypeName(typeid(T)) + " on its root");
    return nullptr;
  }
  cached_ = found;
  return found;
}

}  // namespace engine
