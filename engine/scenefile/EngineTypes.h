#pragma once
// The engine's own component types, as scene files name them ("BoxCollider",
// "MeshRenderer", ...). Registering again is harmless.
namespace engine {
void RegisterEngineComponentTypes();
}  // namespace engine
