#include "scenes/SceneTypes.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/EngineTypes.h"
#include "engine/scenefile/SceneFile.h"
#include "game/bootstrap/GameFileTypes.h"
#include "scenes/EngineDemo.h"
#include "scenes/LoadingScene.h"
#include "scenes/look/LandBounce.h"
#include "scenes/look/ToolSwing.h"
#include "scenes/look/WingFlap.h"
#include "scenes/truck/TruckBits.h"

namespace islehaul {

namespace {

// How things move on game time (scenes/look).
void RegisterLookTypes() {
  engine::ComponentTypes::Register<look::LandBounce>("LandBounce")
      .Field("height", &look::LandBounce::height)
      .Field("duration", &look::LandBounce::duration);
  engine::ComponentTypes::Register<look::ToolSwing>("ToolSwing")
      .Field("period", &look::ToolSwing::period)
      .Field("raised", &look::ToolSwing::raised)
      .Field("struck", &look::ToolSwing::struck)
      .Field("carried", &look::ToolSwing::carried);
  engine::ComponentTypes::Register<look::WingFlap>("WingFlap")
      .Field("beatsPerSecond", &look::WingFlap::beatsPerSecond)
      .Field("beatDegrees", &look::WingFlap::beatDegrees)
      .Field("bobHeight", &look::WingFlap::bobHeight)
      .Field("bobsPerSecond", &look::WingFlap::bobsPerSecond);
}

void RegisterTruckSceneTypes() {
  engine::ComponentTypes::Register<truck::PieceHop>("PieceHop")
      .Field("groundY", &truck::PieceHop::groundY)
      .Field("spread", &truck::PieceHop::spread)
      .Field("duration", &truck::PieceHop::duration);
}

}  // namespace

void RegisterSceneFileTypes() {
  RegisterGameFileTypes();
  RegisterTruckSceneTypes();
  RegisterLookTypes();
  RegisterEngineDemoTypes();
  RegisterLoadingSceneTypes();
  engine::SceneFile::RegisterTemplateFiles();
}

}  // namespace islehaul

namespace islehaul {

engine::SceneObject* PlaceTemplate(engine::SceneObject& parent, const char* path, std::string name,
                                   const engine::Vec3& localPos) {
  engine::SceneObject* original = engine::AssetStore::LoadTemplate(path);  // logs why not
  if (!original) return nullptr;
  engine::SceneObject& o = engine::Clone(*original, &parent.GetTransform());
  o.SetName(std::move(name));
  o.GetTransform().SetLocalPosition(localPos);
  return &o;
}

engine::SceneObject* FindChild(engine::SceneObject& from, std::string_view path) {
  engine::SceneObject* at = &from;
  while (at && !path.empty()) {
    const size_t cut = path.find('/');
    const std::string_view name = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    engine::SceneObject* next = nullptr;
    for (engine::Transform* child : at->GetTransform().GetChildren())
      if (child->GetSceneObject().GetName() == name) {
        next = &child->GetSceneObject();
        break;
      }
    at = next;
  }
  return at;
}

}  // namespace islehaul
