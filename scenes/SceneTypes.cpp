#include "scenes/SceneTypes.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/EngineTypes.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/bootstrap/GameFileTypes.h"
#include "game/modes/ant/ImpluseSpawn.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/colony/WorkerStorage.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/trade/DropItem.h"
#include "game/truck/TruckCamera.h"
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
}

void RegisterTruckSceneTypes() {
  engine::ComponentTypes::Register<truck::PieceHop>("PieceHop")
      .Field("groundY", &truck::PieceHop::groundY)
      .Field("spread", &truck::PieceHop::spread)
      .Field("duration", &truck::PieceHop::duration);
}

// Engine fields the truck scene's files set, and its camera's behaviours. Last of
// all: registering the engine's types again (the loading scene does) starts their
// fields afresh.
void RegisterTruckSceneFields() {
  engine::EnumNames<engine::UiRole>::Set({{"Inherit", engine::UiRole::Inherit},
                                          {"Backdrop", engine::UiRole::Backdrop},
                                          {"WorldLabel", engine::UiRole::WorldLabel},
                                          {"Hud", engine::UiRole::Hud},
                                          {"Panel", engine::UiRole::Panel},
                                          {"Effect", engine::UiRole::Effect}});
  engine::ComponentTypes::Extend<engine::UiRect>()
      .Property("role", &engine::UiRect::GetRole, &engine::UiRect::SetRole)
      .Property("hiddenUnderPanels", &engine::UiRect::IsHiddenUnderPanels, &engine::UiRect::SetHiddenUnderPanels);
  engine::ComponentTypes::Extend<engine::Image>().Property("raycastTarget", &engine::Image::IsRaycastTarget,
                                                           &engine::Image::SetRaycastTarget);
  engine::ComponentTypes::Extend<engine::TextLabel>().Property("alignment", &engine::TextLabel::GetAlignment,
                                                               &engine::TextLabel::SetAlignment);
  engine::ComponentTypes::Extend<engine::Camera>()
      .Custom(
          "clipPlanes",
          [](const nlohmann::json& j, engine::Camera& c, engine::FieldContext& cx) {
            engine::Vec2 v{0.0f};
            engine::FieldValue<engine::Vec2>::Read(j, v, cx);
            c.SetClipPlanes(v.x, v.y);
          },
          [](const engine::Camera& c, engine::FieldContext& cx) {
            return engine::FieldValue<engine::Vec2>::Write(engine::Vec2(c.GetNearClip(), c.GetFarClip()), cx);
          })
      .Property("sky", &engine::Camera::HasSky, &engine::Camera::SetSky);
  engine::ComponentTypes::Register<truck::ViewFit>("ViewFit")
      .Field("camera", &truck::ViewFit::camera)
      .Field("follow", &truck::ViewFit::follow)
      .Field("verticalFov", &truck::ViewFit::verticalFov)
      .Field("minHorizontal", &truck::ViewFit::minHorizontal)
      .Field("maxVertical", &truck::ViewFit::maxVertical)
      .Field("horizonMargin", &truck::ViewFit::horizonMargin)
      .Field("maxPitch", &truck::ViewFit::maxPitch);
  engine::ComponentTypes::Register<truck::OpeningView>("OpeningView")
      .Field("follow", &truck::OpeningView::follow)
      .Field("islandMin", &truck::OpeningView::islandMin)
      .Field("islandMax", &truck::OpeningView::islandMax)
      .Field("hold", &truck::OpeningView::hold)
      .Field("glide", &truck::OpeningView::glide);
}

}  // namespace

void RegisterSceneFileTypes() {
  RegisterGameFileTypes();
  RegisterTruckSceneTypes();
  RegisterModeTypes();
  RegisterLookTypes();
  RegisterEngineDemoTypes();
  RegisterLoadingSceneTypes();
  RegisterTruckSceneFields();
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
