#pragma once
// A set of scene objects. The world runs one active scene plus the scene of objects
// kept across loads; other scenes (template holders) never run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex, bool running);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& GetName() const { return name_; }
  int GetBuildIndex() const { return buildIndex_; }
  // Objects of a running scene get their steps; a template holder's never do.
  bool IsRunning() const { return running_; }

  std::vector<SceneObject*> RootObjects() const;
  const std::vector<std::unique_ptr<SceneObject>>& GetObjects() const { return objects_; }
  // Object at a slash path from a root, e.g. "Canvas/Shop/BuyButton".
  SceneObject* FindByPath(std::string_view path) const;

 private:
  friend class World;
  friend class SceneObject;
  void Adopt(std::unique_ptr<SceneObject> o);
  std::unique_ptr<SceneObject> Release(SceneObject& o);
  // Moves every destroyed object out of the list, keeping the others' order.
  void ReleaseDestroyed(std::vector<std::unique_ptr<SceneObject>>& into);

  std::string name_;
  int buildIndex_;
  bool running_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

// Builds a scene's objects (the contents of a scene file).
using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name with a build index, in registration order.
class SceneLoader {
 public:
  static SceneLoader& Instance();

  // Registers a scene; its build index is its place in the list.
  int Register(std::string name, SceneBuilder builder);
  bool Has(std::string_view name) const;
  int IndexOf(std::string_view name) const;  // -1 when unknown
  const std::string* NameAt(int buildIndex) const;
  const SceneBuilder* BuilderOf(std::string_view name) const;
  std::vector<std::string> Names() const;
  void Clear();

  // Replaces the current scene at the end of this frame. Unknown names log and do nothing.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
