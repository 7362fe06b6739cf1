/*
 * Fills the component type registry with the engine's own physics, navigation, animation,
 * rendering and UI components, so that scene files can name them and their fields. Most fields are
 * getter and setter pairs or member pointers, whose JSON form comes from FieldValue. A mesh has no
 * such form, so MeshRenderer gets hand-written readers and writers: "shape" covers a plain
 * primitive and "model" a mesh baked from several. Those writers recognise a mesh by pointer
 * identity with the shared primitive meshes, so each yields null for what the other handles. Enum
 * name lists are stored alongside, in statics that FieldValue consults whenever a value is read or
 * written.
 */
#include "engine/scenefile/EngineTypes.h"

#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PartsModel.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// The primitives a file can name, in the order error messages list them. A primitive left out here
// can't be read as a shape, and its mesh isn't recognised on writing: WriteShape gives null and
// WriteModel goes on to look for a model of parts.
constexpr PrimitiveType kPrimitives[] = {PrimitiveType::Box,  PrimitiveType::Sphere,  PrimitiveType::Cylinder,
                                         PrimitiveType::Cone, PrimitiveType::Capsule, PrimitiveType::Plane};

// A renderer's mesh as the primitive it shows.
void ReadShape(const nlohmann::json& j, MeshRenderer& r, FieldContext&) {
  // Null is a legal shape and takes the mesh away, which mirrors WriteShape returning null for a
  // renderer without one.
  if (j.is_null()) {
    r.SetMesh(std::shared_ptr<const Mesh>());
    return;
  }
  std::string known;
  for (PrimitiveType type : kPrimitives) {
    // The string test must come first, because get_ref throws the JSON library's own type error on
    // a number or an object, without the field's error trail. The match is exact, including case.
    if (j.is_string() && j.get_ref<const std::string&>() == PrimitiveName(type)) {
      r.SetPrimitive(type);
      return;
    }
    // Collects the names passed over, so the list is complete only when nothing matched, which is
    // the one case that uses it.
    known += (known.empty() ? "" : ", ") + std::string(PrimitiveName(type));
  }
  throw AssetFieldError("", "expected one of " + known + ", but is " + DescribeJson(j));
}

// Compares mesh pointers, not geometry, so it relies on PrimitiveMeshes::Get handing out the same
// mesh that SetPrimitive put on the renderer. A mesh built elsewhere with the same vertices
// doesn't count as a primitive.
nlohmann::json WriteShape(const MeshRenderer& r, FieldContext&) {
  // Another mesh is written by the field that made it (a model of parts), if any.
  for (PrimitiveType type : kPrimitives)
    if (r.GetMesh() && r.GetMesh() == PrimitiveMeshes::Get(type)) return std::string(PrimitiveName(type));
  return nullptr;
}

// "model": {"key": "worker", "parts": [{"shape": "Box", "color": "#2F4A7A", "position": [0, 0.3, 0],
// "scale": [0.45, 0.6, 0.3], "rotation": [0, 0, 90]}, ...]}: primitives baked into one mesh,
// shared by the key.
void ReadModel(const nlohmann::json& j, MeshRenderer& r, FieldContext& cx) {
  if (!j.is_object()) throw AssetFieldError("", "expected {\"key\": ..., \"parts\": [...]}, but is " + DescribeJson(j));
  // Unknown keys are errors rather than ignored, so a misspelt "part" is reported by its own name
  // before the missing "parts" is.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "key" && it.key() != "parts") throw AssetFieldError(it.key(), "not a key of a model");
  std::string key;
  ReadField(j, "key", key);
  auto list = j.find("parts");
  if (list == j.end() || !list->is_array()) throw AssetFieldError("parts", "expected a list of parts");
  std::vector<ModelPart> parts;
  // Parts are gathered in a local list, and any bad one throws out of the loop, so the renderer
  // keeps its former mesh unless the whole model reads. An empty list gets through this check.
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& p = (*list)[i];
    try {
      if (!p.is_object()) throw AssetFieldError("", "expected an object, but is " + DescribeJson(p));
      ModelPart part;
      // A scratch renderer, never attached to an object, lets ReadShape parse the part's shape
      // with the same names and messages as the "shape" field. Keys absent from the part leave
      // ModelPart's own initial values in place.
      MeshRenderer shape;
      for (auto it = p.begin(); it != p.end(); ++it) {
        try {
          if (it.key() == "shape")
            ReadShape(*it, shape, cx);
          else if (it.key() == "color")
            FieldValue<Color>::Read(*it, part.color, cx);
          else if (it.key() == "position")
            FieldValue<Vec3>::Read(*it, part.position, cx);
          else if (it.key() == "scale")
            FieldValue<Vec3>::Read(*it, part.scale, cx);
          else if (it.key() == "rotation")
            FieldValue<Vec3>::Read(*it, part.euler, cx);
          else
            throw AssetFieldError("", "not a key of a part");
        } catch (const AssetFieldError& e) {
          // Errors pick up their location from the inside out: the value's reader knows only the
          // problem, this adds the part's key, and the outer handler adds the index and "parts". A
          // bad colour in the third part is thus reported under "parts", element 2, "color".
          throw e.Under(it.key());
        }
      }
      // ReadShape leaves only a mesh behind, so the primitive type is recovered by finding whose
      // shared mesh it is. An explicit null shape ends here as "missing" too, as does an absent
      // one as long as a new renderer starts without a primitive mesh.
      bool found = false;
      for (PrimitiveType type : kPrimitives)
        if (shape.GetMesh() && shape.GetMesh() == PrimitiveMeshes::Get(type)) {
          part.type = type;
          found = true;
        }
      if (!found) throw AssetFieldError("shape", "missing");
      parts.push_back(part);
    } catch (const AssetFieldError& e) {
      throw e.Under(detail::ElementKey(i)).Under("parts");
    }
  }
  // The only step that touches the target renderer, reached once every part has been read.
  ApplyPartsModel(r, key, parts);
}

// The inverse of ReadModel, working from the parts recorded for the mesh since they can't be
// recovered from baked geometry. No mesh or a primitive gives null. Both cases must be settled
// before the lookup, because a mesh the lookup doesn't find is an error.
nlohmann::json WriteModel(const MeshRenderer& r, FieldContext& cx) {
  if (!r.GetMesh()) return nullptr;
  for (PrimitiveType type : kPrimitives)
    if (r.GetMesh() == PrimitiveMeshes::Get(type)) return nullptr;  // written as its shape
  std::string key;
  const std::vector<ModelPart>* parts = FindPartsModel(r.GetMesh().get(), &key);
  // Throwing makes the save report a mesh that no field can describe, instead of dropping it
  // silently.
  if (!parts) throw AssetFieldError("", "its mesh is built in code, neither a primitive nor a model of parts");
  nlohmann::json list = nlohmann::json::array();
  for (const ModelPart& p : *parts) {
    nlohmann::json part = {{"shape", std::string(PrimitiveName(p.type))},
                           {"color", FieldValue<Color>::Write(p.color, cx)},
                           {"position", FieldValue<Vec3>::Write(p.position, cx)},
                           {"scale", FieldValue<Vec3>::Write(p.scale, cx)}};
    // Rotation is left out when exactly zero, which reads back the same only while ModelPart's
    // euler starts at zero. The other keys are written even at their defaults.
    if (p.euler != Vec3(0.0f)) part["rotation"] = FieldValue<Vec3>::Write(p.euler, cx);
    list.push_back(std::move(part));
  }
  return {{"key", key}, {"parts", std::move(list)}};
}

// Shared by the collider types, whose accessors have the same names. It appends to the builder it
// is given, so these fields come before the ones the caller adds afterwards.
template <class C>
void ColliderFields(ComponentTypeBuilder<C>& b) {
  b.Property("trigger", &C::IsTrigger, &C::SetTrigger).Property("centre", &C::GetCentre, &C::SetCentre);
}

}  // namespace

// The strings below are the file format: fields are looked up by exact name, so renaming one
// breaks existing scenes, while renaming a C++ member doesn't. Call this before any
// ComponentTypes::Extend on these types, which throws for an unregistered type. A repeated call
// builds each type anew, without fields added by Extend, and ends the life of pointers got earlier
// from Find.
void RegisterEngineComponentTypes() {
  // Kept in a named variable because ColliderFields takes a non-const reference, which the
  // temporary returned by Register can't bind to.
  auto box = ComponentTypes::Register<BoxCollider>("BoxCollider");
  ColliderFields(box);
  box.Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
  auto sphere = ComponentTypes::Register<SphereCollider>("SphereCollider");
  ColliderFields(sphere);
  sphere.Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);

  // Property reads into a local value and then calls the setter, so a malformed value throws
  // before the component changes.
  ComponentTypes::Register<PhysicsBody>("PhysicsBody")
      .Property("mass", &PhysicsBody::GetMass, &PhysicsBody::SetMass)
      .Property("kinematic", &PhysicsBody::IsKinematic, &PhysicsBody::SetKinematic)
      .Property("useGravity", &PhysicsBody::UsesGravity, &PhysicsBody::SetUseGravity)
      .Property("drag", &PhysicsBody::GetDrag, &PhysicsBody::SetDrag)
      .Property("angularDrag", &PhysicsBody::GetAngularDrag, &PhysicsBody::SetAngularDrag);

  // The key is "center" here but "centre" on the colliders. Names match exactly, so the two
  // spellings aren't interchangeable.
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
      .Property("height", &NavAgent::GetHeight, &NavAgent::SetHeight)
      .Property("updateRotation", &NavAgent::UpdatesRotation, &NavAgent::SetUpdateRotation);

  // No fields, but the registration still lets a file name the type and have one added to an
  // object.
  ComponentTypes::Register<AnimationController>("AnimationController");

  ComponentTypes::Register<MeshRenderer>("MeshRenderer")
      .Custom("shape", ReadShape, WriteShape)
      .Custom("model", ReadModel, WriteModel)
      // One colour; a renderer of several materials is written by the field that made them.
      .Custom(
          "color",
          [](const nlohmann::json& j, MeshRenderer& r, FieldContext& cx) {
            Color c;
            FieldValue<Color>::Read(j, c, cx);
            r.SetColor(c);
          },
          [](const MeshRenderer& r, FieldContext& cx) -> nlohmann::json {
            // Discarded means "leave the field out", unlike null, which is a value. It applies
            // with no materials as well as with several, since only a single material is described
            // by one colour.
            if (r.GetMaterials().size() != 1) return nlohmann::json(nlohmann::json::value_t::discarded);
            return FieldValue<Color>::Write(r.GetColor(), cx);
          })
      .Property("visible", &MeshRenderer::IsVisible, &MeshRenderer::SetVisible);

  // Set replaces the whole list for the enum. Once a list exists, reading accepts only its names
  // and rejects numbers, whereas writing falls back to the number for a value not listed. A new
  // enumerator therefore needs an entry here, or it is saved in a form that can't be loaded.
  EnumNames<TextAnchor>::Set({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
  EnumNames<TextAlign>::Set({{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
  EnumNames<Facing>::Set({{"Fixed", Facing::Fixed}, {"Billboard", Facing::Billboard}});
  ComponentTypes::Register<TextLabel3D>("TextLabel3D")
      .Property("text", &TextLabel3D::GetText, &TextLabel3D::SetText)
      .Property("fontSize", &TextLabel3D::GetFontSize, &TextLabel3D::SetFontSize)
      .Property("color", &TextLabel3D::GetColor, &TextLabel3D::SetColor)
      .Property("anchor", &TextLabel3D::GetAnchor, &TextLabel3D::SetAnchor)
      .Property("alignment", &TextLabel3D::GetAlignment, &TextLabel3D::SetAlignment)
      .Property("facing", &TextLabel3D::GetFacing, &TextLabel3D::SetFacing)
      .Property("font", &TextLabel3D::GetFont, &TextLabel3D::SetFont)
      .Property("icon", &TextLabel3D::GetIcon, &TextLabel3D::SetIcon)
      .Property("plateColor", &TextLabel3D::GetPlateColor, &TextLabel3D::SetPlateColor)
      .Property("layoutPriority", &TextLabel3D::GetLayoutPriority, &TextLabel3D::SetLayoutPriority)
      .Property("layoutScale", &TextLabel3D::GetLayoutScale, &TextLabel3D::SetLayoutScale);

  ComponentTypes::Register<ContactShadow>("ContactShadow")
      .Property("radius", &ContactShadow::GetRadius, &ContactShadow::SetRadius)
      .Property("strength", &ContactShadow::GetStrength, &ContactShadow::SetStrength)
      .Property("groundHeight", &ContactShadow::GetGroundHeight, &ContactShadow::SetGroundHeight)
      .Property("fadeHeight", &ContactShadow::GetFadeHeight, &ContactShadow::SetFadeHeight);
  ComponentTypes::Register<Camera>("Camera")
      .Property("fieldOfView", &Camera::GetFieldOfView, &Camera::SetFieldOfView)
      .Property("backgroundColor", &Camera::GetBackgroundColor, &Camera::SetBackgroundColor);

  // The screen side: canvases, rects, images and labels.
  EnumNames<CanvasScaleMode>::Set({{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                   {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
                                   {"ScaleWithShortSide", CanvasScaleMode::ScaleWithShortSide}});
  ComponentTypes::Register<Canvas>("Canvas")
      .Property("sortOrder", &Canvas::GetSortOrder, &Canvas::SetSortOrder)
      .Property("scaleMode", &Canvas::GetScaleMode, &Canvas::SetScaleMode)
      .Property("constantScaleFactor", &Canvas::GetConstantScaleFactor, &Canvas::SetConstantScaleFactor)
      .Property("referenceResolution", &Canvas::GetReferenceResolution, &Canvas::SetReferenceResolution)
      .Property("matchWidthOrHeight", &Canvas::GetMatchWidthOrHeight, &Canvas::SetMatchWidthOrHeight);
  // WrittenAlways marks whichever field was declared last, so it must stay directly after
  // anchoredPosition; a field inserted between them would take the flag instead.
  ComponentTypes::Register<UiRect>("UiRect")
      .Property("anchorMin", &UiRect::GetAnchorMin, &UiRect::SetAnchorMin)
      .Property("anchorMax", &UiRect::GetAnchorMax, &UiRect::SetAnchorMax)
      .Property("pivot", &UiRect::GetPivot, &UiRect::SetPivot)
      .Property("sizeDelta", &UiRect::GetSizeDelta, &UiRect::SetSizeDelta)
      // Last, and always: setting the anchors and the pivot moves it.
      .Property("anchoredPosition", &UiRect::GetAnchoredPosition, &UiRect::SetAnchoredPosition)
      .WrittenAlways();
  // "None" is an ordinary name in the list. A JSON null is not a substitute for it and raises an
  // error.
  EnumNames<FillMethod>::Set({{"None", FillMethod::None},
                              {"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial360", FillMethod::Radial360}});
  EnumNames<FillOrigin>::Set({{"Left", FillOrigin::Left},
                              {"Right", FillOrigin::Right},
                              {"Bottom", FillOrigin::Bottom},
                              {"Top", FillOrigin::Top}});
  ComponentTypes::Register<Image>("Image")
      .Property("color", &Image::GetColor, &Image::SetColor)
      .Property("sprite", &Image::GetSprite, &Image::SetSprite)
      .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
      .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
      .Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin)
      .Property("fillClockwise", &Image::FillsClockwise, &Image::SetFillClockwise)
      .Property("preserveAspect", &Image::PreservesAspect, &Image::SetPreserveAspect);
  ComponentTypes::Register<TextLabel>("TextLabel")
      .Property("text", &TextLabel::GetText, &TextLabel::SetText)
      .Property("fontSize", &TextLabel::GetFontSize, &TextLabel::SetFontSize)
      .Property("color", &TextLabel::GetColor, &TextLabel::SetColor);

  // Public members bound with Field: reading stores straight into the member and no setter runs,
  // so a limit or side effect added in a setter later would need Property instead.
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
      .Field("gravity", &ParticleBurst::gravity)
      .Field("drag", &ParticleBurst::drag)
      .Field("sprite", &ParticleBurst::sprite)
      .Field("playOnEnable", &ParticleBurst::playOnEnable)
      .Field("destroyWhenDone", &ParticleBurst::destroyWhenDone);
}

}  // namespace engine
