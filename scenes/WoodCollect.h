#pragma once
// The truck game: the island, the truck and its workers, the HUD.
namespace engine {
class Scene;
}

namespace islehaul {
void BuildWoodCollect(engine::Scene& scene);
}
