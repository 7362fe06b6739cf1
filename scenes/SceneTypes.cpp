#include "scenes/SceneTypes.h"

#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavSurface.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/EngineTypes.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Joystick.h"
#include "game/bootstrap/GameFileTypes.h"
#include "game/core/HitDetector.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/ant/ImpluseSpawn.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/colony/WorkerStorage.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/trade/DropItem.h"
#include "scenes/EngineDemo.h"
#include "scenes/LoadingScene.h"
#include "scenes/ant/AntCameraFollow.h"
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

// The modes' classes: above the bootstrap's folders, so named here.
void RegisterModeTypes() {
  engine::EnumNames<ResourceDropItem>::Set({{"Seed", ResourceDropItem::Seed},
                                            {"Metal", ResourceDropItem::Metal},
                                            {"Rock", ResourceDropItem::Rock},
                                            {"Pollen", ResourceDropItem::Pollen},
                                            {"Minion", ResourceDropItem::Minion}});
  engine::EnumNames<BaseWorker::WorkerType>::Set(
      {{"Worker", BaseWorker::WorkerType::Worker}, {"Player", BaseWorker::WorkerType::Player}});
  engine::ComponentTypes::Register<DropItem>("DropItem").Field("_dropItemType", &DropItem::_dropItemType);
  engine::ComponentTypes::Register<ResourceObject>("ResourceObject")
      .Field("BaseResourceType", &ResourceObject::BaseResourceType)
      .Field("_maxHp", &ResourceObject::_maxHp)
      .Field("_dropItemType", &ResourceObject::_dropItemType)
      .Field("_isDropable", &ResourceObject::_isDropable)
      .Field("_dropChance", &ResourceObject::_dropChance)
      .Field("_minDropAmount", &ResourceObject::_minDropAmount)
      .Field("_maxDropAmount", &ResourceObject::_maxDropAmount);
  engine::ComponentTypes::Register<FollowTarget>("FollowTarget")
      .Field("_agent", &FollowTarget::_agent)
      .Field("_anim", &FollowTarget::_anim)
      .Field("_resourcePieceObj", &FollowTarget::_resourcePieceObj);
  engine::ComponentTypes::Register<Worker>("Worker")
      .Field("_workerType", &Worker::_workerType)
      .Field("_seekingRadius", &Worker::_seekingRadius)
      .Field("workerCount", &Worker::workerCount)
      .Field("resAmountCapacity", &Worker::resAmountCapacity)
      .Field("_agent", &Worker::_agent)
      .Field("_anim", &Worker::_anim);
  engine::ComponentTypes::Register<WorkerStorage>("WorkerStorage").Field("_worker", &WorkerStorage::_worker);
  engine::ComponentTypes::Register<ImpluseSpawn>("ImpluseSpawn")
      .Field("impluseRate", &ImpluseSpawn::impluseRate)
      .Field("upRate", &ImpluseSpawn::upRate);
  engine::ComponentTypes::Register<AntWorker>("AntWorker")
      .Field("_pickupDuration", &AntWorker::_pickupDuration)
      .Field("_maxIdleTimer", &AntWorker::_maxIdleTimer)
      .Field("_resourcePiece", &AntWorker::_resourcePiece)
      .Field("_anim", &AntWorker::_anim)
      .Field("_graphic", &AntWorker::_graphic);
  engine::ComponentTypes::Register<HoleSpawner>("HoleSpawner")
      .Field("_workerSpawner", &HoleSpawner::_workerSpawner)
      .Field("_detector", &HoleSpawner::_detector)
      .Field("_deliveredBoxDetector", &HoleSpawner::_deliveredBoxDetector)
      .Field("_resourceDetectRange", &HoleSpawner::_resourceDetectRange)
      .Field("_variableJoystick", &HoleSpawner::_variableJoystick)
      .Field("_moveSpeed", &HoleSpawner::_moveSpeed)
      .Field("_rimSize", &HoleSpawner::_rimSize)
      .Field("_dirGraphic", &HoleSpawner::_dirGraphic)
      .Field("_graphic", &HoleSpawner::_graphic)
      .Field("_rotationSpeed", &HoleSpawner::_rotationSpeed);
}

// Engine types the ant colony's files need beyond what the engine registers.
void RegisterAntSceneTypes() {
  engine::ComponentTypes::Register<engine::NavSurface>("NavSurface")
      .Property("center", &engine::NavSurface::GetCenter, &engine::NavSurface::SetCenter)
      .Property("size", &engine::NavSurface::GetSize, &engine::NavSurface::SetSize);
  engine::ComponentTypes::Extend<engine::Camera>()
      .Property("sky", &engine::Camera::HasSky, &engine::Camera::SetSky)
      .Custom(
          "nearClip",
          [](const nlohmann::json& j, engine::Camera& c, engine::FieldContext& cx) {
            float nearClip = 0.0f;
            engine::FieldValue<float>::Read(j, nearClip, cx);
            c.SetClipPlanes(nearClip, c.GetFarClip());
          },
          [](const engine::Camera& c, engine::FieldContext& cx) {
            return engine::FieldValue<float>::Write(c.GetNearClip(), cx);
          })
      .Custom(
          "farClip",
          [](const nlohmann::json& j, engine::Camera& c, engine::FieldContext& cx) {
            float farClip = 0.0f;
            engine::FieldValue<float>::Read(j, farClip, cx);
            c.SetClipPlanes(c.GetNearClip(), farClip);
          },
          [](const engine::Camera& c, engine::FieldContext& cx) {
            return engine::FieldValue<float>::Write(c.GetFarClip(), cx);
          });
  engine::ComponentTypes::Register<ant::AntCameraFollow>("AntCameraFollow")
      .Field("target", &ant::AntCameraFollow::target)
      .Field("offset", &ant::AntCameraFollow::offset)
      .Field("lookOffset", &ant::AntCameraFollow::lookOffset)
      .Field("minHalfWidth", &ant::AntCameraFollow::minHalfWidth)
      .Field("minHalfHeight", &ant::AntCameraFollow::minHalfHeight);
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
  RegisterModeTypes();
  RegisterLookTypes();
  RegisterEngineDemoTypes();
  RegisterLoadingSceneTypes();
  RegisterAntSceneTypes();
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
