#pragma once
#include "engine/scene/Scene.h"

namespace islehaul {
// A small scene that exercises the engine: spinning boxes on a ground, a camera, a HUD line.
void BuildEngineDemo(engine::Scene& scene);
// Its own component types, as its scene file names them ("Spinner", "DemoClock").
void RegisterEngineDemoTypes();
}  // namespace islehaul
