/*
 * Builds the table by which scene and template files name components: a string for each class, and
 * under it a string for each field with the member or accessors that hold its value. Plain members
 * go in with Field, values behind accessors with Property, and values that need converting or
 * pairing with Custom, which takes a reader and a writer. RegisterSceneFileTypes runs the groups
 * in a fixed order, since keys added to engine types are lost when those types are registered
 * again. PlaceTemplate copies a loaded template into a scene, and FindChild looks objects up by
 * their path of names.
 */
#include "scenes/SceneTypes.h"

#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavSurface.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/DollyCart.h"
#include "engine/rig/DollyPath.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/scene/World.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/EngineTypes.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/bootstrap/GameFileTypes.h"
#include "game/core/HitDetector.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/ant/HoleSpawner.h"
#include "game/modes/ant/ImpluseSpawn.h"
#include "game/modes/bee/colony/FollowTarget.h"
#include "game/modes/bee/colony/Worker.h"
#include "game/modes/bee/colony/WorkerStorage.h"
#include "game/modes/bee/sources/ResourceObject.h"
#include "game/modes/sheep/AnimalController.h"
#include "game/modes/sheep/AnimalStacker.h"
#include "game/modes/sheep/AnimalUnit.h"
#include "game/modes/sheep/CameraControl.h"
#include "game/modes/sheep/CountBobble.h"
#include "game/trade/DropItem.h"
#include "game/truck/TruckCamera.h"
#include "scenes/EngineDemo.h"
#include "scenes/LoadingScene.h"
#include "scenes/ant/AntCameraFollow.h"
#include "scenes/look/HopGait.h"
#include "scenes/look/LandBounce.h"
#include "scenes/look/ToolSwing.h"
#include "scenes/look/WingFlap.h"
#include "scenes/sheep/SheepCameraFit.h"
#include "scenes/truck/TruckBits.h"

namespace islehaul {

namespace {

// How things move on game time (scenes/look).
void RegisterLookTypes() {
  // The quoted name is what a file writes and the member pointer is where its value goes, so a
  // member can be renamed here freely, while a changed string no longer matches the files that use
  // it.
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
  // Center and size go through the surface's accessors instead of member pointers, so a value from
  // a file takes the same route as one set in code. RegisterSheepSceneTypes relies on this
  // registration and does not repeat it.
  engine::ComponentTypes::Register<engine::NavSurface>("NavSurface")
      .Property("center", &engine::NavSurface::GetCenter, &engine::NavSurface::SetCenter)
      .Property("size", &engine::NavSurface::GetSize, &engine::NavSurface::SetSize);
  // Extend adds keys to the Camera type that is already registered, where Register would begin its
  // fields anew. It therefore has to follow the last registration of the engine's own types.
  engine::ComponentTypes::Extend<engine::Camera>()
      .Property("sky", &engine::Camera::HasSky, &engine::Camera::SetSky)
      .Custom(
          "nearClip",
          [](const nlohmann::json& j, engine::Camera& c, engine::FieldContext& cx) {
            float nearClip = 0.0f;
            engine::FieldValue<float>::Read(j, nearClip, cx);
            // SetClipPlanes takes both planes at once, so the far one is handed back as it stands.
            // With planes at 0.3 and 1000, a file giving nearClip 1 and farClip 50 goes through
            // (1, 1000) to (1, 50); read the other way round, it goes through (0.3, 50) and ends
            // the same.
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
            // The mirror of nearClip: the near plane is kept and the far one replaced, so a file
            // may give either key alone.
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

// Registers a class of the truck scene's own, so it can run early; the keys this scene adds to
// engine types sit apart in RegisterTruckSceneFields, which has to run last.
void RegisterTruckSceneTypes() {
  engine::ComponentTypes::Register<truck::PieceHop>("PieceHop")
      .Field("groundY", &truck::PieceHop::groundY)
      .Field("spread", &truck::PieceHop::spread)
      .Field("duration", &truck::PieceHop::duration);
}

// The camera rig of the herding scene.
void RegisterSheepCameraTypes() {
  using engine::Vec3;
  // The keys sky, nearClip and farClip read and write here just as they do in
  // RegisterAntSceneTypes, so a change to one block belongs in the other too.
  engine::ComponentTypes::Extend<engine::Camera>()
      .Property("sky", &engine::Camera::HasSky, &engine::Camera::SetSky)
      .Custom(
          "nearClip",
          [](const nlohmann::json& j, engine::Camera& c, engine::FieldContext& cx) {
            float v = 0.0f;
            engine::FieldValue<float>::Read(j, v, cx);
            c.SetClipPlanes(v, c.GetFarClip());
          },
          [](const engine::Camera& c, engine::FieldContext& cx) {
            return engine::FieldValue<float>::Write(c.GetNearClip(), cx);
          })
      .Custom(
          "farClip",
          [](const nlohmann::json& j, engine::Camera& c, engine::FieldContext& cx) {
            float v = 0.0f;
            engine::FieldValue<float>::Read(j, v, cx);
            c.SetClipPlanes(c.GetNearClip(), v);
          },
          [](const engine::Camera& c, engine::FieldContext& cx) {
            return engine::FieldValue<float>::Write(c.GetFarClip(), cx);
          });
  engine::ComponentTypes::Register<engine::CameraBrain>("CameraBrain")
      .Property("defaultBlend", &engine::CameraBrain::GetDefaultBlend, &engine::CameraBrain::SetDefaultBlend);
  engine::ComponentTypes::Register<engine::VirtualCamera>("VirtualCamera")
      .Property("priority", &engine::VirtualCamera::GetPriority, &engine::VirtualCamera::SetPriority)
      .Property("follow", &engine::VirtualCamera::GetFollow, &engine::VirtualCamera::SetFollow)
      .Property("followOffset", &engine::VirtualCamera::GetFollowOffset, &engine::VirtualCamera::SetFollowOffset)
      .Property("lookAt", &engine::VirtualCamera::GetLookAt, &engine::VirtualCamera::SetLookAt)
      .Property("lookAtOffset", &engine::VirtualCamera::GetLookAtOffset, &engine::VirtualCamera::SetLookAtOffset)
      .Custom(
          "fieldOfView",
          [](const nlohmann::json& j, engine::VirtualCamera& c, engine::FieldContext& cx) {
            // Reads straight into the lens through the reference GetLens returns, so the other
            // lens values stay as they are and no setter is called.
            engine::FieldValue<float>::Read(j, c.GetLens().fieldOfView, cx);
          },
          [](const engine::VirtualCamera& c, engine::FieldContext& cx) {
            return engine::FieldValue<float>::Write(c.GetLens().fieldOfView, cx);
          });
  // Waypoints as a list of [x, y, z].
  engine::ComponentTypes::Register<engine::DollyPath>("DollyPath")
      .Custom(
          "waypoints",
          [](const nlohmann::json& j, engine::DollyPath& path, engine::FieldContext& cx) {
            // Anything but a JSON list is refused here, before its size is used as a number of
            // points; an empty list passes and sets a path with no waypoints.
            if (!j.is_array()) throw engine::AssetFieldError("", "expected a list of [x, y, z]");
            std::vector<Vec3> points(j.size());
            // Each entry is read into its own slot, so the order in the file is the order of the
            // waypoints: [[0,0,0],[4,0,2]] gives points[0] = (0,0,0) and points[1] = (4,0,2).
            for (size_t i = 0; i < j.size(); ++i) engine::FieldValue<Vec3>::Read(j[i], points[i], cx);
            // Set in one go after the whole list is read: if an entry throws, the path keeps the
            // waypoints it had.
            path.SetWaypoints(std::move(points));
          },
          [](const engine::DollyPath& path, engine::FieldContext& cx) {
            // Begun as an explicit array because a default json value is null: a path without
            // waypoints then writes [], which the reader above accepts, while null would fail its
            // list check.
            nlohmann::json list = nlohmann::json::array();
            for (const Vec3& p : path.GetWaypoints()) list.push_back(engine::FieldValue<Vec3>::Write(p, cx));
            return list;
          })
      .Property("looped", &engine::DollyPath::IsLooped, &engine::DollyPath::SetLooped);
  engine::ComponentTypes::Register<engine::DollyCart>("DollyCart")
      .Property("path", &engine::DollyCart::GetPath, &engine::DollyCart::SetPath)
      .Property("speed", &engine::DollyCart::GetSpeed, &engine::DollyCart::SetSpeed)
      .Property("position", &engine::DollyCart::GetPosition, &engine::DollyCart::SetPosition);
  engine::ComponentTypes::Register<sheep::SheepCameraFit>("SheepCameraFit")
      .Field("minHorizontalFov", &sheep::SheepCameraFit::minHorizontalFov)
      .Field("maxFov", &sheep::SheepCameraFit::maxFov);
  engine::ComponentTypes::Register<CameraControl>("CameraControl")
      .Field("_mainFollow_VC", &CameraControl::_mainFollow_VC)
      .Field("_reward_VC", &CameraControl::_reward_VC)
      .Field("_idle_VC", &CameraControl::_idle_VC)
      .Field("_end_VC", &CameraControl::_end_VC)
      .Field("_idle_DollyCart", &CameraControl::_idle_DollyCart)
      .Field("_end_DollyCart", &CameraControl::_end_DollyCart)
      .Field("_endGroup", &CameraControl::_endGroup)
      .Field("targetGroup", &CameraControl::targetGroup)
      .Field("_offset", &CameraControl::_offset)
      .Field("SmoothTime", &CameraControl::SmoothTime)
      .Field("cameraEndPoint", &CameraControl::cameraEndPoint);
}

// The herding scene's: the walkable meadow, the stack of sheep at the end.
void RegisterSheepSceneTypes() {
  // NavSurface and the camera's sky and clip planes: registered with the ant colony's types.
  engine::ComponentTypes::Register<AnimalController>("AnimalController")
      .Field("_anim", &AnimalController::_anim)
      .Field("_backTrans", &AnimalController::_backTrans)
      .Field("_footTrans", &AnimalController::_footTrans)
      .Field("_holder", &AnimalController::_holder);
  engine::ComponentTypes::Register<AnimalStacker>("AnimalStacker")
      .Field("_stack", &AnimalStacker::_stack)
      .Field("_walkSpeed", &AnimalStacker::_walkSpeed);
  RegisterSheepCameraTypes();
  // An agent's neighbour range left unset follows its radius, and is written only when set.
  engine::ComponentTypes::Extend<engine::NavAgent>()
      .Custom(
          "neighbourRange",
          [](const nlohmann::json& j, engine::NavAgent& a, engine::FieldContext& cx) {
            float v = 0.0f;
            engine::FieldValue<float>::Read(j, v, cx);
            // A file that holds this key fixes the agent's range; to let the range follow the
            // radius, the key has to be left out.
            a.SetNeighbourRange(v);
          },
          [](const engine::NavAgent& a, engine::FieldContext& cx) -> nlohmann::json {
            // Null for one left to follow the radius, as a fresh agent does: not written.
            if (a.GetNeighbourRange() == a.GetRadius() * 12.0f) return nullptr;
            // With a radius of 0.5 the following range is 0.5 * 12 = 6: an agent at 6 writes null
            // and one at 4 writes 4. One given exactly 6 by hand is left out as well, and so
            // follows the radius once loaded again. The factor 12 must stay equal to the one a
            // fresh NavAgent uses, or unset ranges would be written as if they had been set.
            return engine::FieldValue<float>::Write(a.GetNeighbourRange(), cx);
          })
      .Property("pathLookahead", &engine::NavAgent::GetPathLookahead, &engine::NavAgent::SetPathLookahead);
  engine::ComponentTypes::Register<AnimalUnit>("AnimalUnit")
      .Field("_agent", &AnimalUnit::_agent)
      .Field("_speed", &AnimalUnit::_speed)
      .Field("_renderer", &AnimalUnit::_renderer)
      .Field("_maxHealth", &AnimalUnit::_maxHealth)
      .Field("_idleTimeout", &AnimalUnit::_idleTimeout);
  engine::ComponentTypes::Register<CountBobble>("CountBobble")
      .Field("_text", &CountBobble::_text)
      .Field("_followDuration", &CountBobble::_followDuration)
      .Field("_holder", &CountBobble::_holder)
      .Field("_anim", &CountBobble::_anim);
  // HopGait belongs to look but is registered with the herding scene, so RegisterLookTypes alone
  // does not make every look class known to the files.
  engine::ComponentTypes::Register<look::HopGait>("HopGait")
      .Field("stride", &look::HopGait::stride)
      .Field("height", &look::HopGait::height)
      .Field("fullPace", &look::HopGait::fullPace);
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
  // Added by Extend, so UiRect keeps the fields the engine gave it; a later registration of the
  // engine's types would drop role and hiddenUnderPanels along with the Image and TextLabel keys
  // below.
  engine::ComponentTypes::Extend<engine::UiRect>()
      .Property("role", &engine::UiRect::GetRole, &engine::UiRect::SetRole)
      .Property("hiddenUnderPanels", &engine::UiRect::IsHiddenUnderPanels, &engine::UiRect::SetHiddenUnderPanels);
  engine::ComponentTypes::Extend<engine::Image>().Property("raycastTarget", &engine::Image::IsRaycastTarget,
                                                           &engine::Image::SetRaycastTarget);
  engine::ComponentTypes::Extend<engine::TextLabel>().Property("alignment", &engine::TextLabel::GetAlignment,
                                                               &engine::TextLabel::SetAlignment);
  // The camera's sky and clip planes: registered with the ant colony's types.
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

// The order matters around RegisterLoadingSceneTypes. That call runs RegisterGameFileTypes a
// second time, so the groups that extend engine types (ant, sheep, truck fields) come after it;
// placed earlier, the camera's clip planes, the agent's neighbourRange and the UiRect's role would
// be wiped. A new group that uses Extend belongs after it too.
void RegisterSceneFileTypes() {
  RegisterGameFileTypes();
  RegisterTruckSceneTypes();
  RegisterModeTypes();
  RegisterLookTypes();
  RegisterEngineDemoTypes();
  RegisterLoadingSceneTypes();
  RegisterAntSceneTypes();
  RegisterSheepSceneTypes();
  RegisterTruckSceneFields();
  // Left to the end so that the component names and keys a template may use are registered by the
  // time the templates are.
  engine::SceneFile::RegisterTemplateFiles();
}

}  // namespace islehaul

namespace islehaul {

engine::SceneObject* PlaceTemplate(engine::SceneObject& parent, const char* path, std::string name,
                                   const engine::Vec3& localPos) {
  engine::SceneObject* original = engine::AssetStore::LoadTemplate(path);  // logs why not
  // Returns before anything is made when the template fails to load, so parent gains no half-built
  // child and the caller must check for null.
  if (!original) return nullptr;
  // Name and position are set on the clone and not on the loaded template, which other callers may
  // copy as well.
  engine::SceneObject& o = engine::Clone(*original, &parent.GetTransform());
  o.SetName(std::move(name));
  // Overwrites just the clone's local position; rotation and scale are not touched here, so a
  // caller that wants others sets them on the returned object.
  o.GetTransform().SetLocalPosition(localPos);
  return &o;
}

// Goes down one level per name. For "Body/Wheel", the first round takes "Body" and leaves "Wheel";
// the second finds no slash, takes "Wheel" and leaves nothing, which ends the loop. An empty path
// returns from itself, and a trailing slash changes nothing: "Body/" ends at Body.
engine::SceneObject* FindChild(engine::SceneObject& from, std::string_view path) {
  engine::SceneObject* at = &from;
  while (at && !path.empty()) {
    const size_t cut = path.find('/');
    const std::string_view name = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    engine::SceneObject* next = nullptr;
    for (engine::Transform* child : at->GetTransform().GetChildren())
      if (child->GetSceneObject().GetName() == name) {
        // The first child with the name wins and the walk does not come back to try a second. With
        // two children named Body of which just the second holds Wheel, "Body/Wheel" gives null.
        next = &child->GetSceneObject();
        break;
      }
    at = next;
  }
  return at;
}

}  // namespace islehaul
