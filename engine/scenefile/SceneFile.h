#pragma once
// Scene and template files: object hierarchies as JSON in the assets folder, read by
// one loader and written back by the same field declarations (ComponentTypes.h).
//
//   assets/Templates/Res/WoodDrop.json  {"type": "Template", "data": { <object> }}
//   assets/Scenes/Demo.json             {"type": "Scene", "data": {"objects": [ <object>, ... ]}}
// A template file's template path is its place under Templates/ ("Res/WoodDrop"), so
// a template may share its path with a data asset ("Currency/Coin").
//
// An object:
//   {"name": "Log", "tag": "Drop", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 30, 90], "scale": [1, 1, 1],
//    "components": [{"type": "SphereCollider", "trigger": true, "radius": 0.9}],
//    "children": [ <object>, ... ]}
// Only "name" is needed; the rest keep their defaults when left out. A template
// instance instead names its template, and may change what the copy holds:
//   {"template": "Land/Tile", "name": "Tile0_1", "position": [0, 0, 24],
//    "overrides": {"": {"components": {"Platform": {"_tier": 2}}},
//                  "Price/BuyArea": {"active": false, "components": {"BoxCollider[1]": {...}}}}}
// Object paths are names joined by "/": in a template from its root ("" is the root),
// in a scene from the top ("Platforms/Start"); inside an instance's overrides from the
// instance, or from the file's top when they start with "/".
//
// A file naming an unknown type, field, template or path is not loaded: one error
// line names the file, the object and the field.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;
class SceneObject;

// The JSON of one scene or template file, kept by the asset store.
class SceneFileAsset : public DataAsset {
 public:
  nlohmann::json data;
};
class SceneAsset : public SceneFileAsset {
 public:
  static constexpr std::string_view kAssetType = "Scene";
};
class TemplateAsset : public SceneFileAsset {
 public:
  static constexpr std::string_view kAssetType = "Template";
};
// The store keeps a file's data as it stands; the loader checks it when it builds.
// (Declared here so that every use of the store reads these types the same way.)
void from_json(const nlohmann::json& j, SceneAsset& a);
void from_json(const nlohmann::json& j, TemplateAsset& a);

// Marks the root of a template instance: what the file said, so the writer gives it back.
class TemplateInstance : public ComponentOf<TemplateInstance> {
 public:
  std::string path;
  nlohmann::json overrides;  // null when none
};

class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneFile {
 public:
  // Builds the scene file at the store path `path` ("Scenes/Demo") into `scene`
  // (the active one unless given). False, with one error line, when it cannot.
  static bool Load(std::string_view path, Scene* scene = nullptr);
  // Same, giving the file's top objects (none when it cannot).
  static std::vector<SceneObject*> LoadObjects(std::string_view path, Scene* scene = nullptr);
  // Same, with the file's top objects under `parent`.
  static std::vector<SceneObject*> LoadUnder(std::string_view path, SceneObject& parent);
  // Same, from a file's data read elsewhere; `file` names it in error lines. The top
  // objects go under `parent` when given. Throws SceneFileError.
  static std::vector<SceneObject*> BuildScene(const nlohmann::json& data, const std::string& file,
                                              Scene* scene = nullptr, SceneObject* parent = nullptr);
  // Fills `root` (an object already made) from one object's JSON; throws SceneFileError.
  static void BuildObject(const nlohmann::json& object, SceneObject& root, const std::string& file);

  static constexpr std::string_view kTemplateFolder = "Templates";
  // Registers every "Template" file under Templates/ as the template at its path
  // there, and returns how many. Built on first use, as templates are.
  static int RegisterTemplateFiles();

  // The object as a file's object (template instances as they were written);
  // throws SceneFileError for a component whose type is not registered.
  static nlohmann::json WriteObject(const SceneObject& root);
  // The file's "data" for these top objects.
  static nlohmann::json WriteScene(const std::vector<SceneObject*>& roots);

 private:
  static std::vector<SceneObject*> LoadAt(std::string_view path, Scene* scene, SceneObject* parent);
};

}  // namespace engine
