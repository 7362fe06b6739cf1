/*
 * Registers the builders for the worker and for one food heap per kind; a builder fills the root
 * object it is given. A heap is put together in code by BuildResource: health and shrinking, a
 * solid collider, the visible shapes from DressKind, a wider trigger and the crumbs. A worker is
 * built from its file and then adjusted by TuneWorker. What the builders need from the tuning is
 * copied into them at registration.
 */
#include "scenes/ant/AntTemplates.h"

#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/scenefile/SceneFile.h"
#include "game/core/Tags.h"
#include "game/modes/ant/AntResource.h"
#include "game/modes/ant/AntWorker.h"
#include "game/wallet/Currency.h"
#include "scenes/ant/AntCrumbs.h"

namespace islehaul::ant {

using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec3;

Color KindColor(const std::string& kind) {
  if (kind == "Apple") return Color::FromHex(0xD83A2E);
  if (kind == "Cookie") return Color::FromHex(0xC98A45);
  if (kind == "Cheese") return Color::FromHex(0xF6C63F);
  if (kind == "Sugar") return Color::FromHex(0xF7F5EE);
  // A kind that is not listed still works: it gets this green here and the plain heap shape in
  // DressKind.
  return Color::FromHex(0x8BC34A);
}

namespace {

// What each kind looks like, inside a heap of width `s` standing on its origin.
void DressKind(SceneObject& body, const std::string& kind, float s) {
  // Places and sizes scale with s. The main piece is lifted by half its height to stand on y 0: an
  // apple of width 1.5 is 1.35 high, with its centre at 0.675.
  const Color main = KindColor(kind);
  if (kind == "Apple") {
    Shape(body, "Fruit", PrimitiveType::Sphere, main, Vec3(0, 0.45f * s, 0), Vec3(s, 0.9f * s, s));
    Shape(body, "Shine", PrimitiveType::Sphere, Color::FromHex(0xF07A6A), Vec3(-0.2f * s, 0.65f * s, -0.25f * s),
          Vec3(0.25f * s));
    Shape(body, "Stem", PrimitiveType::Cylinder, Color::FromHex(0x6B4423), Vec3(0, 0.95f * s, 0),
          Vec3(0.07f * s, 0.22f * s, 0.07f * s));
    Shape(body, "Leaf", PrimitiveType::Sphere, Color::FromHex(0x4CAF50), Vec3(0.13f * s, 1.0f * s, 0),
          Vec3(0.3f * s, 0.06f * s, 0.15f * s), Vec3(0, 0, -20));
  } else if (kind == "Cookie") {
    Shape(body, "Biscuit", PrimitiveType::Cylinder, main, Vec3(0, 0.14f * s, 0), Vec3(s, 0.28f * s, s));
    // Offsets in heap widths across the biscuit's top; y is unused. x also gives each chip its
    // turn: 0.2 makes 40 degrees, -0.25 makes -50.
    const Vec3 chips[] = {
        {0.2f, 0, 0.15f}, {-0.25f, 0, 0.05f}, {0.05f, 0, -0.28f}, {-0.05f, 0, 0.3f}, {0.3f, 0, -0.15f}};
    for (const Vec3& c : chips)
      Shape(body, "Chip", PrimitiveType::Box, Color::FromHex(0x4A2A17), Vec3(c.x * s, 0.29f * s, c.z * s),
            Vec3(0.12f * s, 0.06f * s, 0.12f * s), Vec3(0, c.x * 200.0f, 0));
  } else if (kind == "Cheese") {
    Shape(body, "Block", PrimitiveType::Box, main, Vec3(0, 0.3f * s, 0), Vec3(s, 0.6f * s, 0.7f * s), Vec3(0, 20, 0));
    // Spans 0.59 to 0.65 of s while the block ends at 0.6, so most of the flat disc shows.
    Shape(body, "Hole1", PrimitiveType::Sphere, Color::FromHex(0xD9A521), Vec3(0.2f * s, 0.62f * s, 0.05f * s),
          Vec3(0.2f * s, 0.06f * s, 0.2f * s));
    Shape(body, "Hole2", PrimitiveType::Sphere, Color::FromHex(0xD9A521), Vec3(-0.25f * s, 0.4f * s, -0.26f * s),
          Vec3(0.16f * s));
  } else if (kind == "Sugar") {
    Shape(body, "Cube1", PrimitiveType::Box, main, Vec3(-0.2f * s, 0.25f * s, 0), Vec3(0.5f * s), Vec3(0, 10, 0));
    Shape(body, "Cube2", PrimitiveType::Box, main, Vec3(0.28f * s, 0.25f * s, 0.1f * s), Vec3(0.5f * s),
          Vec3(0, -15, 0));
    // The lower cubes end at 0.5 of s and this one begins at 0.72 - 0.23 = 0.49, so it sinks in a
    // little and leaves no gap.
    Shape(body, "Cube3", PrimitiveType::Box, Color::FromHex(0xFFFFFF), Vec3(0.04f * s, 0.72f * s, 0.02f * s),
          Vec3(0.46f * s), Vec3(0, 35, 0));
  } else {
    Shape(body, "Heap", PrimitiveType::Sphere, main, Vec3(0, 0.4f * s, 0), Vec3(s, 0.8f * s, s));
  }
}

}  // namespace

void BuildResource(SceneObject& root, const AntColonyTuning::Kind& kind, Currency* currency) {
  const float s = kind.size;
  auto& resource = root.AddComponent<AntResource>();
  resource._currency = currency;
  resource._maxHealth = kind.health;
  // Runs from emptyScale at 0 to full size at 1; with 0.45 the middle gives 0.725.
  resource._shrinkCurve = engine::AnimationCurve::Linear(0.0f, kind.emptyScale, 1.0f, 1.0f);
  resource._randomAngleRange = 12.0f;
  resource._skinThickness = 0.35f;
  resource._targetHeight = 0.3f;
  resource._shrinkOrigin = &Empty(root, "Foot", Vec3(0.0f)).GetTransform();
  auto& bodyCollider = root.AddComponent<engine::SphereCollider>();
  bodyCollider.SetRadius(0.5f * s);
  // For a width of 1.5 the ball has radius 0.75 around height 0.45, so it reaches from 0.3 below
  // the heap's foot to 1.2 above it.
  bodyCollider.SetCentre(Vec3(0.0f, 0.3f * s, 0.0f));
  resource._collider = &bodyCollider;
  SceneObject& body = Empty(root, "Body", Vec3(0.0f));
  DressKind(body, kind.name, s);
  // What workers touch and the hole's range sees: a little wider than the heap.
  SceneObject& contact = Empty(root, "Contact", Vec3(0.0f, 0.4f, 0.0f));
  contact.SetTag(tags::ResourceObj);
  auto& contactSphere = contact.AddComponent<engine::SphereCollider>();
  contactSphere.SetTrigger(true);
  // A width of 1.5 gives 1.65; whatever the size, the radius is 0.9 more than the body collider's.
  contactSphere.SetRadius(0.5f * s + 0.9f);
  auto& crumbs = root.AddComponent<AntCrumbs>();
  crumbs.resource = &resource;
  crumbs.color = KindColor(kind.name);
}

void TuneWorker(SceneObject& root, const AntColonyTuning::Workers& tuning) {
  auto* agent = root.GetComponent<engine::NavAgent>();
  auto* worker = root.GetComponent<AntWorker>();
  engine::AnimationController* anim = worker ? worker->_anim.Get() : nullptr;
  if (!agent || !worker || !anim) {
    // All three are checked before the first setter, so a worker is tuned whole or not at all.
    engine::Log::Error("Ant/Worker: the worker file lacks its NavAgent, AntWorker or animation");
    return;
  }
  agent->SetSpeed(tuning.speed);
  agent->SetAcceleration(tuning.acceleration);
  agent->SetStoppingDistance(tuning.stoppingDistance);
  anim->MapState("Walk", engine::PoseClip::Of(engine::PoseKind::Walk, 1.4f));
  // Always on: the worker sets the playback speed from its pace, so the legs
  // stop when it stands.
  anim->MapFloatAbove("Gait", -1.0f, "Walk");
  worker->_pickupDuration = tuning.pickupDuration;
  worker->_maxIdleTimer = tuning.maxIdleTimer;
}

void RegisterAntTemplates(const AntColonyTuning& tuning) {
  // The worker's body is a file (assets/Templates/Ant/Worker.json); its pace and
  // timings come from the tuning. Registered after the template files, so this wins.
  const std::string workerFile = std::string(engine::SceneFile::kTemplateFolder) + "/" + kWorkerTemplate;
  // The builder runs later, so it captures by value and keeps no reference to tuning. Without the
  // file, no worker builder is registered here.
  if (auto* file = engine::AssetStore::Load<engine::TemplateAsset>(workerFile))
    engine::AssetStore::RegisterTemplate(
        kWorkerTemplate, [data = file->data, path = (engine::AssetStore::Root() / (workerFile + ".json")).string(),
                          workers = tuning.workers](SceneObject& r) {
          // The file's components must exist before TuneWorker looks for them.
          engine::SceneFile::BuildObject(data, r, path);
          TuneWorker(r, workers);
        });
  // The crumb is a template file (assets/Templates/Ant/Crumb.json).
  for (const AntColonyTuning::Kind& kind : tuning.kinds)
    engine::AssetStore::RegisterTemplate(kResourcePrefix + kind.name,
                                         [kind, path = tuning.store.currency](SceneObject& r) {
                                           // The currency is looked up when a heap is built, not
                                           // at registration.
                                           BuildResource(r, kind, engine::AssetStore::Load<Currency>(path));
                                         });
}

}  // namespace islehaul::ant
