#pragma once
// The game's and the scenes' component types as the scene and template files under
// assets/ name them, registered with the engine's own; and the template files
// registered as templates. Calling it again is harmless.
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class SceneObject;
}

namespace islehaul {

// The one land tile, for the truck island, the bee colony and the tests alike.
inline constexpr const char* kLandTileTemplate = "Land/Tile";

void RegisterSceneFileTypes();

// A copy of the template at `path` under `parent`, named and placed locally, or null
// (with a log line) when the template is unknown or its file broken. Its creation
// steps wait for the scene build (or the caller's own hold) around it.
engine::SceneObject* PlaceTemplate(engine::SceneObject& parent, const char* path, std::string name,
                                   const engine::Vec3& localPos);
// The object at a "/"-joined path of names below `from`, or null.
engine::SceneObject* FindChild(engine::SceneObject& from, std::string_view path);

}  // namespace islehaul
