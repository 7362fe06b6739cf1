#include "engine/scenefile/EngineTypes.h"

#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scenefile/ComponentTypes.h"

namespace engine {

namespace {

constexpr PrimitiveType kPrimitives[] = {PrimitiveType::Box,  PrimitiveType::Sphere,  PrimitiveType::Cylinder,
                                         PrimitiveType::Cone, PrimitiveType::Capsule, PrimitiveType::Plane};

// A renderer's mesh as the primitive it shows; a mesh built in code has no name to write.
void ReadShape(const nlohmann::json& j, MeshRenderer& r, FieldContext&) {
  if (j.is_null()) {
    r.SetMesh(std::shared_ptr<const Mesh>());
    return;
  }
  std::string known;
  for (PrimitiveType type : kPrimitives) {
    if (j.is_string() && j.get_ref<const std::string&>() == PrimitiveName(type)) {
      r.SetPrimitive(type);
      return;
    }
    known += (known.empty() ? "" : ", ") + std::string(PrimitiveName(type));
  }
  throw AssetFieldError("", "expected one of " + known + ", but is " + DescribeJson(j));
}

nlohmann::json WriteShape(const MeshRenderer& r, FieldContext&) {
  if (!r.GetMesh()) return nullptr;
  for (PrimitiveType type : kPrimitives)
    if (r.GetMesh() == PrimitiveMeshes::Get(type)) return std::string(PrimitiveName(type));
  throw AssetFieldError("", "its mesh is built in code, not a primitive");
}

template <class C>
void ColliderFields(ComponentTypeBuilder<C>& b) {
  b.Property("trigger", &C::IsTrigger, &C::SetTrigger).Property("centre", &C::GetCentre, &C::SetCentre);
}

}  // namespace

void RegisterEngineComponentTypes() {
  auto box = ComponentTypes::Register<BoxCollider>("BoxCollider");
  ColliderFields(box);
  box.Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
  auto sphere = ComponentTypes::Register<SphereCollider>("SphereCollider");
  ColliderFields(sphere);
  sphere.Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);

  ComponentTypes::Register<PhysicsBody>("PhysicsBody")
      .Property("mass", &PhysicsBody::GetMass, &PhysicsBody::SetMass)
      .Property("kinematic", &PhysicsBody::IsKinematic, &PhysicsBody::SetKinematic)
      .Property("useGravity", &PhysicsBody::UsesGravity, &PhysicsBody::SetUseGravity)
      .Property("drag", &PhysicsBody::GetDrag, &PhysicsBody::SetDrag)
      .Property("angularDrag", &PhysicsBody::GetAngularDrag, &PhysicsBody::SetAngularDrag);

  ComponentTypes::Register<NavObstacle>("NavObstacle")
      .Property("center", &NavObstacle::GetCenter, &NavObstacle::SetCenter)
      .Property("size", &NavObstacle::GetSize, &NavObstacle::SetSize)
      .Property("moveThreshold", &NavObstacle::GetMoveThreshold, &NavObstacle::SetMoveThreshold);

  ComponentTypes::Register<NavAgent>("NavAgent")
      .Property("speed", &NavAgent::GetSpeed, &NavAgent::SetSpeed)
      .Property("angularSpeed", &NavAgent::GetAngularSpeed, &NavAgent::SetAngularSpeed)
      .Property("acceleration", &NavAgent::GetAcceleration, &NavAgent::SetAcceleration)
      .Property("stoppingDistance", &NavAgent::GetStoppingDistance, &NavAgent::SetStoppingDistance)
      .Property("radius", &NavAgent::GetRadius, &NavAgent::SetRadius)
      .Property("height", &NavAgent::GetHeight, &NavAgent::SetHeight);

  ComponentTypes::Register<AnimationController>("AnimationController");

  ComponentTypes::Register<MeshRenderer>("MeshRenderer")
      .Custom("shape", ReadShape, WriteShape)
      .Property("color", &MeshRenderer::GetColor, &MeshRenderer::SetColor)
      .Property("visible", &MeshRenderer::IsVisible, &MeshRenderer::SetVisible);

  ComponentTypes::Register<ParticleBurst>("ParticleBurst")
      .Field("count", &ParticleBurst::count)
      .Field("speedMin", &ParticleBurst::speedMin)
      .Field("speedMax", &ParticleBurst::speedMax)
      .Field("spread", &ParticleBurst::spread)
      .Field("lifetime", &ParticleBurst::lifetime)
      .Field("lifetimeJitter", &ParticleBurst::lifetimeJitter)
      .Field("startSize", &ParticleBurst::startSize)
      .Field("endSize", &ParticleBurst::endSize)
      .Field("startColor", &ParticleBurst::startColor)
      .Field("endColor", &ParticleBurst::endColor)
      .Field("drag", &ParticleBurst::drag)
      .Field("sprite", &ParticleBurst::sprite)
      .Field("playOnEnable", &ParticleBurst::playOnEnable)
      .Field("destroyWhenDone", &ParticleBurst::destroyWhenDone);
}

}  // namespace engine
