#pragma once
// The sheep herding mode: one scene, played level by level.
namespace engine {
class Scene;
}

namespace islehaul {
void BuildSheepHerding(engine::Scene& scene);
// The level, fence, bubble, effect and tutorial templates (once per run).
void RegisterSheepTemplates();
}  // namespace islehaul
