/*
 * Reads the run's figures from the app's live world and the engine's global clock, then merges the
 * collected sections into the same JSON object.
 */
#include "app/StateDump.h"

#include "engine/runtime/StateReport.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"

namespace islehaul {

nlohmann::ordered_json CollectState(engine::App& app) {
  nlohmann::ordered_json state;
  state["scene"] = app.GetWorld().GetActiveScene().GetName();
  state["frames"] = engine::Time::GetFrameCount();
  state["seconds"] = engine::Time::GetUnscaledTimeAsDouble();
  state["gameTime"] = engine::Time::GetTimeAsDouble();
  size_t objects = 0;
  app.GetWorld().ForEachObject([&](engine::SceneObject&) { ++objects; });
  state["objects"] = objects;
  nlohmann::ordered_json sections = engine::StateReport::Collect();
  // Sections share the top level with the run's keys, so one named "scene" would overwrite the
  // value set above.
  for (auto& [name, section] : sections.items()) state[name] = section;
  return state;
}

}  // namespace islehaul
