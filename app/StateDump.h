#pragma once
// The JSON summary --dump-state prints at exit, headless or windowed.
#include <nlohmann/json.hpp>

namespace engine {
class App;
}

namespace islehaul {

// The run (scene, frames, real and game seconds, objects) and every state section.
nlohmann::ordered_json CollectState(engine::App& app);

}  // namespace islehaul
