#pragma once
#include "engine/scene/Scene.h"

namespace islehaul {
// The bee colony: a meadow of flowers, plants and rocks, the player's queen and her
// bees, egg boxes, a net, a storage box, stalls, three shops, gardening plots and
// land tiles for sale.
void BuildBeeColony(engine::Scene& scene);
}  // namespace islehaul
