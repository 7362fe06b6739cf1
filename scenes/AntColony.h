#pragma once
// The ant colony scene: a hole slid over sandy ground, its ants fetching food from
// the heaps around it, and the HUD with the hole's panel and the store buttons.
namespace engine {
class Scene;
}

namespace islehaul {
void BuildAntColony(engine::Scene& scene);
}
