#pragma once
// The opening scene: the game's name and a bar that fills while the loading
// screen waits, then whatever scene comes next (the truck game by default).
namespace engine {
class Scene;
}

namespace islehaul {
void BuildLoadingScene(engine::Scene& scene);
// Its component types, as its scene file names them.
void RegisterLoadingSceneTypes();
}  // namespace islehaul
