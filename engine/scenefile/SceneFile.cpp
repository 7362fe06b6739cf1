/*
 * Turns JSON descriptions of scenes and templates into live objects, and live objects back into
 * JSON of that shape. LoadAt fetches an asset and hands its data to BuildScene, where a Reader
 * creates objects, components and template copies but puts off the fields that point at other
 * objects; ResolveReferences sets those last, once the tree stands. BuildObject fills a given root
 * the same way and serves as the builder of a registered template. A Writer goes the other way,
 * leaving out default values and refusing a reference whose path would lead back to a different
 * object. Malformed input is thrown as SceneFileError, which loading by path logs before it
 * returns an empty list.
 */
#include "engine/scenefile/SceneFile.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/assets/AssetFields.h"
#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/LogText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The JSON library finds these two by argument type. They keep the document as it is and check
// nothing of its shape; that is left to BuildScene and BuildObject, which can name the object and
// field at fault.
void from_json(const nlohmann::json& j, SceneAsset& a) { a.data = j; }
void from_json(const nlohmann::json& j, TemplateAsset& a) { a.data = j; }

namespace {

// A key outside this set is an error, not ignored, so a misspelt "postion" stops the load instead
// of leaving the object at its default place.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",      "layer",    "active",
                                                        "position", "rotation", "scale",    "components",
                                                        "children", "template", "overrides"};
// Without "name", "children", "template" and "overrides", an override can change an object inside
// an instance but cannot rename it, add to it or nest further overrides.
const std::set<std::string, std::less<>> kOverrideKeys = {"tag",      "layer", "active",    "position",
                                                          "rotation", "scale", "components"};

// Child of `from` by a "/"-joined path of names; the first of equal names.
SceneObject* FindPath(SceneObject& from, std::string_view path) {
  // An empty path gives `from` itself. The walk takes one name per round and does not back up:
  // with two children "A" of which just the second holds "B", "A/B" gives null, because the first
  // "A" is entered and the second is not tried.
  SceneObject* at = &from;
  while (!path.empty()) {
    const size_t cut = path.find('/');
    const std::string_view name = path.substr(0, cut);
    // With no further "/" the rest becomes empty, which ends the loop after this name.
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    SceneObject* next = nullptr;
    for (Transform* child : at->GetTransform().GetChildren())
      if (child->GetSceneObject().GetName() == name) {
        next = &child->GetSceneObject();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

// Names from `top` down to `o` ("" for top itself); empty optional when `o` is not under `top`.
bool RelativePath(const SceneObject& top, const SceneObject& o, std::string& out) {
  std::vector<const std::string*> names;
  // Climbs from `o` towards `top`, so the names come out deepest first: for Arm/Hand below `top`
  // they are Hand, Arm. Reaching an object without a parent means `top` is not above `o`, and
  // `out` is then left untouched.
  for (const SceneObject* at = &o; at != &top;) {
    names.push_back(&at->GetName());
    Transform* parent = at->GetTransform().GetParent();
    if (!parent) return false;
    at = &parent->GetSceneObject();
  }
  out.clear();
  // Joins the names backwards to get the order FindPath reads, "Arm/Hand".
  for (size_t i = names.size(); i-- > 0;) out += (out.empty() ? "" : "/") + *names[i];
  return true;
}

// The tag an object has until one is set.
constexpr const char* kUntagged = "Untagged";

// Degrees as a person writes them: -6 rather than 354, to a thousandth.
float RoundAngle(float degrees) {
  // Rounding comes before folding, so 359.9999 becomes 360, then 0, and not a tiny negative angle.
  // For input from 0 to 360 the result lies above -180 and up to 180.
  float r = std::round(degrees * 1000.0f) / 1000.0f;
  if (r > 180.0f) r -= 360.0f;
  if (r <= -180.0f) r += 360.0f;
  return r == 0.0f ? 0.0f : r;  // no "-0"
}

// The file being built: where each object sits, for paths and error lines.
class Reader {
 public:
  // Either `tops` or `templateRoot` is given, the other is null. `tops` is the caller's own list,
  // which still grows while the file is read, so it has to outlive the reader.
  Reader(std::string file, std::vector<SceneObject*>* tops, SceneObject* templateRoot)
      : file_(std::move(file)), tops_(tops), templateRoot_(templateRoot) {}

  // A top object of a scene, or the root of a template.
  void Object(const nlohmann::json& j, SceneObject& o, const std::string& where) { Fill(j, o, where); }

  // A template's paths start below its root and leave out the root's name; a scene's paths start
  // with the name of a top object. The root is tested first because `tops_` is null for a
  // template. Of several tops with one name, just the first is searched.
  SceneObject* FromTop(std::string_view path) {
    if (templateRoot_) return FindPath(*templateRoot_, path);
    const size_t cut = path.find('/');
    const std::string_view first = path.substr(0, cut);
    for (SceneObject* top : *tops_)
      if (top->GetName() == first) return cut == std::string_view::npos ? top : FindPath(*top, path.substr(cut + 1));
    return nullptr;
  }

  // Reads the fields that name other objects, now that all exist.
  void ResolveReferences() {
    // Runs once, after the last object is built. Until then the JSON, the components and the field
    // descriptions that the entries point to must stay alive and in place.
    for (Pending& p : pending_) {
      Context cx(*this, p.base);
      ReadOne(*p.field, p.value, *p.component, cx, p.where, p.key);
    }
  }

  SceneObject& TopInstance(const nlohmann::json& j, SceneObject* parent, const std::string& where) {
    return Instance(j, parent, where);
  }

  // Leaves out the parts that are empty. With `where` "Door/Handle" and `field` "position" the
  // line reads: Scene file 'F': object 'Door/Handle', field 'position': and then the problem.
  [[noreturn]] void Fail(const std::string& where, const std::string& field, const std::string& problem) const {
    std::string line = "Scene file '" + file_ + "'";
    if (!where.empty()) line += ": object '" + where + "'";
    if (!field.empty()) line += ", field '" + field + "'";
    throw SceneFileError(line + ": " + problem);
  }

 private:
  // One reference field still to be set, with what is needed to read it later and to name it in an
  // error. Apart from the two strings it holds pointers and owns nothing.
  struct Pending {
    Component* component;
    const ComponentField* field;
    const nlohmann::json* value;
    SceneObject* base;  // null: from the file's top
    std::string where, key;
  };

  class Context : public FieldContext {
   public:
    Context(Reader& r, SceneObject* base) : r_(r), base_(base) {}
    SceneObject& Resolve(const std::string& path) override {
      SceneObject* hit = nullptr;
      // Inside an instance's overrides a plain path starts at the instance, and a leading "/"
      // starts at the file's top instead: "Arm/Hand" is below the instance, "/Door" is the file's
      // own Door. Without a base both spellings start at the top, as the slash is dropped.
      if (base_ && !path.starts_with('/'))
        hit = FindPath(*base_, path);
      else
        hit = r_.FromTop(path.starts_with('/') ? std::string_view(path).substr(1) : std::string_view(path));
      if (!hit) throw AssetFieldError("", "no object at the path '" + ShortForLog(path) + "'");
      return *hit;
    }
    std::string PathOf(const SceneObject&) override { throw AssetFieldError("", "not writing"); }

   private:
    Reader& r_;
    SceneObject* base_;
  };

  void ReadOne(const ComponentField& field, const nlohmann::json* value, Component& c, FieldContext& cx,
               const std::string& where, const std::string& key) {
    detail::ReadTrail trail{file_ + "': object '" + where, {key}};
    // Makes this object and key the current trail for the length of the read, while `trail` keeps
    // the earlier one. The guard below swaps them back, also when the read throws, and is declared
    // after `trail` so that it is destroyed while `trail` still exists.
    std::swap(trail, detail::CurrentTrail());
    struct Restore {
      detail::ReadTrail& saved;
      ~Restore() { std::swap(saved, detail::CurrentTrail()); }
    } restore{trail};
    try {
      field.read(*value, c, cx);
    } catch (const AssetFieldError& e) {
      // Both kinds of error leave here as SceneFileError, the type that LoadAt catches and logs.
      Fail(where, e.Under(key).GetField(), e.GetProblem());
    } catch (const nlohmann::json::exception& e) {
      Fail(where, key, JsonErrorText(e));
    }
  }

  // The fields of one component given in `fields` (an object); `label` as the error line names it.
  // Fields are set in the order the type declares them (a rect's anchors before its
  // position), not in the file's order.
  void Fields(const nlohmann::json& fields, const ComponentType& type, Component& c, const std::string& where,
              const std::string& label, SceneObject* base, bool skipType) {
    // Looks at the keys before setting a field, so an unknown one fails while the component is
    // still as it was. "type" is passed over just for entries of a component list; in an override
    // the type stands in the key, so there "type" is looked up like a field name.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      if ((skipType && it.key() == "type") || it.key() == "enabled") continue;
      if (!type.FindField(it.key()))
        Fail(where, label + "." + it.key(), "the type " + type.GetName() + " has no such field");
    }
    for (const ComponentField& field : type.GetFields()) {
      auto it = fields.find(field.name);
      if (it == fields.end()) continue;
      const std::string key = label + "." + field.name;
      // The object named may stand further down in the file, so the value is put aside here. A
      // reference is therefore set later than the plain fields of the whole file, not in its
      // declared place among them.
      if (field.isReference) {
        pending_.push_back(Pending{&c, &field, &*it, base, where, key});
        continue;
      }
      Context cx(*this, base);
      ReadOne(field, &*it, c, cx, where, key);
    }
    // Any component may be switched off ("enabled": false).
    if (auto it = fields.find("enabled"); it != fields.end()) c.SetEnabled(Value<bool>(*it, "enabled", where));
  }

  const ComponentType& TypeNamed(const nlohmann::json& name, const std::string& where, const std::string& field) {
    // Checked first because get_ref below needs the value to be a string.
    if (!name.is_string()) Fail(where, field, "expected the name of a component type, but is " + DescribeJson(name));
    const ComponentType* type = ComponentTypes::Find(name.get_ref<const std::string&>());
    if (!type)
      Fail(where, field,
           "no component type '" + ShortForLog(name.get<std::string>()) + "' (there are: " + ComponentTypes::Names() +
               ")");
    return *type;
  }

  template <class T>
  T Value(const nlohmann::json& j, const char* key, const std::string& where) {
    T out{};
    // The values read here are strings, numbers, flags and vectors that name no object, so the
    // context has no paths to offer and refuses a request for one.
    struct Nowhere : FieldContext {
      SceneObject& Resolve(const std::string&) override { throw AssetFieldError("", "no paths here"); }
      std::string PathOf(const SceneObject&) override { return {}; }
    } cx;
    try {
      FieldValue<T>::Read(j, out, cx);
    } catch (const AssetFieldError& e) {
      Fail(where, e.Under(key).GetField(), e.GetProblem());
    }
    return out;
  }

  // Tag, layer, active flag and transform; the keys both objects and overrides take.
  void Settings(const nlohmann::json& j, SceneObject& o, const std::string& where) {
    // A missing key changes nothing. This lets the same code serve a new object, which keeps its
    // defaults, and a template copy, which keeps what it got from the template.
    if (auto it = j.find("tag"); it != j.end()) o.SetTag(Value<std::string>(*it, "tag", where));
    if (auto it = j.find("layer"); it != j.end()) o.SetLayer(Value<int>(*it, "layer", where));
    if (auto it = j.find("position"); it != j.end())
      o.GetTransform().SetLocalPosition(Value<Vec3>(*it, "position", where));
    if (auto it = j.find("rotation"); it != j.end())
      o.GetTransform().SetLocalEulerAngles(Value<Vec3>(*it, "rotation", where));
    if (auto it = j.find("scale"); it != j.end()) o.GetTransform().SetLocalScale(Value<Vec3>(*it, "scale", where));
    if (auto it = j.find("active"); it != j.end()) o.SetActive(Value<bool>(*it, "active", where));
  }

  void Fill(const nlohmann::json& j, SceneObject& o, const std::string& where) {
    if (!j.is_object()) Fail(where, "", "expected an object, but is " + DescribeJson(j));
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) Fail(where, it.key(), "not a key of an object");
    if (auto it = j.find("name"); it != j.end()) o.SetName(Value<std::string>(*it, "name", where));
    // Child and BuildScene send an object with a "template" key to Instance, so one that arrives
    // here is the root of a template file. That root exists already and cannot be replaced by a
    // copy of another template.
    if (j.contains("template")) Fail(where, "template", "a template instance cannot be the top of a file");
    if (j.contains("overrides")) Fail(where, "overrides", "only a template instance takes overrides");
    Settings(j, o, where);
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) Fail(where, "components", "expected a list, but is " + DescribeJson(*it));
      for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        const std::string label = "components" + detail::ElementKey(i);
        if (!entry.is_object()) Fail(where, label, "expected an object, but is " + DescribeJson(entry));
        auto type = entry.find("type");
        if (type == entry.end()) Fail(where, label + ".type", "missing");
        const ComponentType& t = TypeNamed(*type, where, label + ".type");
        // Components are added in list order, and that is the order in which "Type[n]" in an
        // override counts them.
        Component& c = t.AddTo(o);
        Fields(entry, t, c, where, label + "." + t.GetName(), nullptr, true);
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) Fail(where, "children", "expected a list, but is " + DescribeJson(*it));
      for (size_t i = 0; i < it->size(); ++i) Child((*it)[i], o, where, i);
    }
  }

  void Child(const nlohmann::json& j, SceneObject& parent, const std::string& parentWhere, size_t index) {
    std::string name;
    // This name is just a label and a first name for the object. One that is not a string is
    // passed over here, and Fill then reports it as an error; without a name the label uses the
    // position in the list.
    if (j.is_object())
      if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
    const std::string where =
        (parentWhere.empty() ? "" : parentWhere + "/") + (name.empty() ? "children" + detail::ElementKey(index) : name);
    if (j.is_object() && j.contains("template")) {
      Instance(j, &parent, where);
      return;
    }
    SceneObject& o = SceneObject::Create(name.empty() ? "Object" : name, &parent.GetScene());
    // The parent is set before Fill, so the local position, rotation and scale from the file are
    // applied under the final parent.
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    Fill(j, o, where);
  }

  // A copy of the template under `parent` (or at the top of the active scene).
  SceneObject& Instance(const nlohmann::json& j, SceneObject* parent, const std::string& where) {
    // "components" and "children" belong to an ordinary object but are refused here, since an
    // instance gets its content from the template.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() == "components" || it.key() == "children" || !kObjectKeys.count(it.key()))
        Fail(where, it.key(), "not a key of a template instance (change what it holds through \"overrides\")");
    // Indexing a const JSON object needs the key to be present; both ways into this function test
    // for "template" first.
    const std::string path = Value<std::string>(j["template"], "template", where);
    if (!AssetStore::HasTemplate(path))
      Fail(where, "template", "no template is registered at '" + ShortForLog(path) + "'");
    SceneObject* original = AssetStore::LoadTemplate(path);
    if (!original) Fail(where, "template", "the template '" + ShortForLog(path) + "' cannot be built");
    // Works on a copy, so the settings and overrides that follow leave the template's original as
    // it was.
    SceneObject& o = Clone(*original, parent ? &parent->GetTransform() : nullptr);
    // Gives the copy the local place and turn of the template's root. This has to come before
    // Settings, so that "position" and "rotation" in the file win, and the template's values stand
    // where those keys are missing.
    o.GetTransform().SetLocalPosition(original->GetTransform().GetLocalPosition());
    o.GetTransform().SetLocalRotation(original->GetTransform().GetLocalRotation());
    if (auto it = j.find("name"); it != j.end()) o.SetName(Value<std::string>(*it, "name", where));
    Settings(j, o, where);
    // Marks the copy with its template path and its overrides as they stood in the file. The
    // Writer puts these out again instead of the copy's content.
    auto& mark = o.AddComponent<TemplateInstance>();
    mark.path = path;
    if (auto it = j.find("overrides"); it != j.end()) {
      mark.overrides = *it;
      Overrides(*it, o, where);
    }
    return o;
  }

  // The keys are paths below the instance, with "" for the instance itself; each value holds
  // settings, and components listed by type rather than in an array.
  void Overrides(const nlohmann::json& all, SceneObject& instance, const std::string& where) {
    if (!all.is_object()) Fail(where, "overrides", "expected an object of object paths, but is " + DescribeJson(all));
    for (auto it = all.begin(); it != all.end(); ++it) {
      const std::string label = "overrides." + (it.key().empty() ? std::string("\"\"") : it.key());
      SceneObject* target = FindPath(instance, it.key());
      if (!target) Fail(where, label, "the template has no object at this path");
      const nlohmann::json& o = it.value();
      if (!o.is_object()) Fail(where, label, "expected an object, but is " + DescribeJson(o));
      for (auto k = o.begin(); k != o.end(); ++k)
        if (!kOverrideKeys.count(k.key())) Fail(where, label + "." + k.key(), "not a key an override takes");
      const std::string at = it.key().empty() ? where : where + "/" + it.key();
      Settings(o, *target, at);
      auto comps = o.find("components");
      if (comps == o.end()) continue;
      if (!comps->is_object())
        Fail(at, "components", "expected an object of component types, but is " + DescribeJson(*comps));
      for (auto c = comps->begin(); c != comps->end(); ++c) {
        // "BoxCollider" is the first of its type on the object, "BoxCollider[1]" the second.
        std::string typeName = c.key();
        size_t nth = 0;
        // For "BoxCollider[1]" the bracket is at 11 and the length is 14, so one character from 12
        // on is read: nth is 1 and the name is cut to its first 11 characters. Empty brackets, or
        // a number too large, make stoul throw and end in the error below.
        if (size_t open = typeName.find('['); open != std::string::npos && typeName.back() == ']') {
          try {
            nth = std::stoul(typeName.substr(open + 1, typeName.size() - open - 2));
          } catch (const std::exception&) {
            Fail(at, "components." + c.key(), "expected \"Type\" or \"Type[n]\"");
          }
          typeName.resize(open);
        }
        const ComponentType& t = TypeNamed(typeName, at, "components." + c.key());
        Component* found = nullptr;
        size_t seen = 0;
        // `seen` goes up just for components of exactly this type, because the type test comes
        // first; one of a derived type does not count. For nth 1 the first match compares 0 and is
        // passed, the second compares 1 and is taken.
        for (const auto& owned : target->GetComponents())
          if (std::type_index(typeid(*owned)) == t.GetType() && seen++ == nth) {
            found = owned.get();
            break;
          }
        if (!found) Fail(at, "components." + c.key(), "the object has no such component");
        if (!c.value().is_object())
          Fail(at, "components." + c.key(), "expected an object of fields, but is " + DescribeJson(c.value()));
        // The base is the instance and not `target`, so reference paths in an override start at
        // the instance's top however deep the changed component sits.
        Fields(c.value(), t, *found, at, "components." + c.key(), &instance, false);
      }
    }
  }

  std::string file_;
  std::vector<SceneObject*>* tops_;
  SceneObject* templateRoot_;
  std::vector<Pending> pending_;
};

// Holds the creation steps until the whole file is built and its references set.
struct LifecycleHold {
  LifecycleHold() { World::Current().HoldLifecycle(); }
  ~LifecycleHold() { World::Current().ReleaseLifecycle(true); }
};

class Writer : public FieldContext {
 public:
  Writer(std::vector<SceneObject*> tops, const SceneObject* templateRoot)
      : tops_(std::move(tops)), templateRoot_(templateRoot) {}

  SceneObject& Resolve(const std::string&) override { throw AssetFieldError("", "not reading"); }
  // Gives the path by which a Reader would find `o` again: from the root's children in a template,
  // from a top object's name in a scene.
  std::string PathOf(const SceneObject& o) override {
    std::string path;
    SceneObject* back = nullptr;
    if (templateRoot_) {
      if (!RelativePath(*templateRoot_, o, path))
        throw AssetFieldError("", "names '" + o.Path() + "', which is outside the template");
      // The cast is needed because FindPath takes and returns objects that can be changed; the
      // result is just compared.
      back = FindPath(const_cast<SceneObject&>(*templateRoot_), path);
    } else {
      for (SceneObject* top : tops_) {
        std::string below;
        if (!RelativePath(*top, o, below)) continue;
        path = top->GetName() + (below.empty() ? "" : "/" + below);
        break;
      }
      // A path found in the loop above begins with a top's name, so an empty one means that no top
      // holds the object.
      if (path.empty()) throw AssetFieldError("", "names '" + o.Path() + "', which is outside the file");
      const size_t cut = path.find('/');
      for (SceneObject* top : tops_)
        if (top->GetName() == path.substr(0, cut)) {
          back = cut == std::string::npos ? top : FindPath(*top, std::string_view(path).substr(cut + 1));
          break;
        }
    }
    // Names need not be unique, so the path is looked up again the way a load would do it. With
    // two tops named "Door", a reference to the second gives "Door", which leads to the first;
    // that is an error here, as the file would otherwise point to the wrong object.
    if (back != &o) throw AssetFieldError("", "names '" + o.Path() + "', whose path is taken by an object before it");
    return path;
  }

  // Children are written by recursion, with `where` growing into a path for error lines. Settings,
  // fields and lists that match their defaults are mostly left out to keep the file short.
  nlohmann::json Object(const SceneObject& o, const std::string& where) {
    nlohmann::json j = nlohmann::json::object();
    j["name"] = o.GetName();
    const TemplateInstance* mark = o.GetComponent<TemplateInstance>();
    const SceneObject* original = mark ? AssetStore::LoadTemplate(mark->path) : nullptr;
    if (mark) j["template"] = mark->path;
    // With no template to compare with, this is true, and the test against the plain default next
    // to it decides alone.
    auto differs = [&](auto mine, auto theirs) { return !original || mine != theirs; };
    if (o.GetTag() != kUntagged && differs(o.GetTag(), original ? original->GetTag() : std::string(kUntagged)))
      j["tag"] = o.GetTag();
    if (o.GetLayer() != 0 && differs(o.GetLayer(), original ? original->GetLayer() : 0)) j["layer"] = o.GetLayer();
    if (!o.IsActiveSelf() && differs(o.IsActiveSelf(), original ? original->IsActiveSelf() : true)) j["active"] = false;
    const Transform& t = o.GetTransform();
    // A screen rect places its object itself: its anchors and offsets are written instead.
    const bool laidOut = o.GetComponent<UiRect>() != nullptr;
    if (!laidOut && t.GetLocalPosition() != Vec3(0.0f)) j["position"] = Write(t.GetLocalPosition());
    const Vec3 euler = t.GetLocalEulerAngles();
    // Rounded before the comparison with zero, so a leftover turn such as 0.0002 degrees counts as
    // none and writes no "rotation".
    const Vec3 rounded(RoundAngle(euler.x), RoundAngle(euler.y), RoundAngle(euler.z));
    if (rounded != Vec3(0.0f)) j["rotation"] = Write(rounded);
    if (t.GetLocalScale() != Vec3(1.0f) &&
        differs(t.GetLocalScale(), original ? original->GetTransform().GetLocalScale() : Vec3(1.0f)))
      j["scale"] = Write(t.GetLocalScale());
    // An instance ends here: its components and children are built from the template on load, so
    // the stored overrides are written in their place.
    if (mark) {
      if (!mark->overrides.is_null()) j["overrides"] = mark->overrides;
      return j;
    }
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : o.GetComponents()) {
      if (c->IsDestroyed()) continue;
      // A component without a registered type stops the writing, since dropping it would lose it
      // from the file unnoticed.
      const ComponentType* type = ComponentTypes::Find(typeid(*c));
      if (!type)
        throw SceneFileError("object '" + where + "': its component " + AssetStore::TypeName(typeid(*c)) +
                             " has no registered type, so it cannot be written");
      nlohmann::json entry = {{"type", type->GetName()}};
      if (!c->IsEnabled()) entry["enabled"] = false;
      const Component& defaults = type->GetDefaults();
      for (const ComponentField& field : type->GetFields()) {
        try {
          nlohmann::json value = field.write(*c, *this);
          // A discarded value means there is nothing to write for this field. Otherwise the value
          // is compared in its JSON form with that of the type's defaults, and one that is equal
          // is left out unless the field is marked to be written regardless.
          if (!value.is_discarded() && (field.writtenAlways || value != field.write(defaults, *this)))
            entry[field.name] = std::move(value);
        } catch (const AssetFieldError& e) {
          throw SceneFileError("object '" + where + "', field '" + type->GetName() + "." + field.name +
                               "': " + e.GetProblem());
        }
      }
      components.push_back(std::move(entry));
    }
    if (!components.empty()) j["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : t.GetChildren()) {
      const SceneObject& k = child->GetSceneObject();
      if (k.IsDestroyed()) continue;
      children.push_back(Object(k, where + "/" + k.GetName()));
    }
    if (!children.empty()) j["children"] = std::move(children);
    return j;
  }

 private:
  nlohmann::json Write(const Vec3& v) { return FieldValue<Vec3>::Write(v, *this); }
  std::vector<SceneObject*> tops_;
  const SceneObject* templateRoot_;
};

}  // namespace

std::vector<SceneObject*> SceneFile::BuildScene(const nlohmann::json& data, const std::string& file, Scene* scene,
                                                SceneObject* parent) {
  // The parent's scene goes before the `scene` argument; with neither, the active scene is used.
  Scene& target = parent ? parent->GetScene() : scene ? *scene : World::Current().GetActiveScene();
  std::vector<SceneObject*> tops;
  Reader reader(file, &tops, nullptr);
  // The checks on the document's outer shape run before the hold and before an object is created,
  // so a failure here leaves nothing to undo.
  if (!data.is_object()) reader.Fail("", "", "expected an object {\"objects\": [...]}, but is " + DescribeJson(data));
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "objects") reader.Fail("", it.key(), "not a key of a scene");
  auto objects = data.find("objects");
  if (objects == data.end() || !objects->is_array()) reader.Fail("", "objects", "expected a list of objects");
  // Stands outside the try block, so the clean-up in the catch also runs while the hold is on, and
  // the release comes after it.
  LifecycleHold hold;
  try {
    for (size_t i = 0; i < objects->size(); ++i) {
      const nlohmann::json& j = (*objects)[i];
      std::string name = "Object";
      if (j.is_object())
        if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
      if (j.is_object() && j.contains("template")) {
        // A copy without a parent is placed in the active scene, so for another target scene the
        // request is refused rather than built in the wrong place.
        if (!parent && &target != &World::Current().GetActiveScene())
          reader.Fail(name, "template", "a template instance at the top goes into the active scene only");
        tops.push_back(&reader.TopInstance(j, parent, name));
        continue;
      }
      SceneObject& o = SceneObject::Create(name, &target);
      if (parent) o.GetTransform().SetParent(&parent->GetTransform(), false);
      // Listed before it is filled, so that an error in its components or children still has it
      // destroyed below.
      tops.push_back(&o);
      reader.Object(j, o, name);
    }
    reader.ResolveReferences();
  } catch (...) {
    // Removes the tops built so far and passes the error on. A given parent is not in the list and
    // stays.
    for (SceneObject* o : tops) Destroy(o);
    throw;
  }
  return tops;
}

// The root comes from the caller and is not destroyed on an error, which passes through to the
// caller. The "name" in the data, when it is a string, labels error lines even before the root is
// renamed.
void SceneFile::BuildObject(const nlohmann::json& object, SceneObject& root, const std::string& file) {
  LifecycleHold hold;
  Reader reader(file, nullptr, &root);
  std::string where = root.GetName();
  if (object.is_object())
    if (auto n = object.find("name"); n != object.end() && n->is_string()) where = n->get<std::string>();
  reader.Object(object, root, where);
  reader.ResolveReferences();
}

bool SceneFile::Load(std::string_view path, Scene* scene) { return !LoadAt(path, scene, nullptr).empty(); }

std::vector<SceneObject*> SceneFile::LoadObjects(std::string_view path, Scene* scene) {
  return LoadAt(path, scene, nullptr);
}

std::vector<SceneObject*> SceneFile::LoadUnder(std::string_view path, SceneObject& parent) {
  return LoadAt(path, nullptr, &parent);
}

// An empty result stands for a failed load, and also for a file whose list of objects is empty.
// Just SceneFileError is caught; BuildScene has by then cleared its tops away, and other
// exceptions go on to the caller.
std::vector<SceneObject*> SceneFile::LoadAt(std::string_view path, Scene* scene, SceneObject* parent) {
  std::string why;
  SceneAsset* asset = AssetStore::Load<SceneAsset>(path, &why);
  if (!asset) {
    Log::Errorf("Scene file '{}' is not loaded: {}", ShortForLog(path), why);
    return {};
  }
  const std::string file = (AssetStore::Root() / (std::string(path) + ".json")).string();
  try {
    return BuildScene(asset->data, file, scene, parent);
  } catch (const SceneFileError& e) {
    Log::Errorf("{}", e.what());
    return {};
  }
}

int SceneFile::RegisterTemplateFiles() {
  int count = 0;
  for (TemplateAsset* asset : AssetStore::LoadAll<TemplateAsset>(kTemplateFolder)) {
    const std::string file = (AssetStore::Root() / (asset->GetPath() + ".json")).string();
    // Cuts off the folder and the slash after it, so an asset at folder/Door is registered as
    // "Door", the form a "template" key uses.
    const std::string path = asset->GetPath().substr(std::string_view(kTemplateFolder).size() + 1);
    // The builder keeps its own copy: a store reset drops the asset, not a registered template.
    AssetStore::RegisterTemplate(path,
                                 [data = asset->data, file](SceneObject& root) { BuildObject(data, root, file); });
    ++count;
  }
  // Counts the templates registered. Their JSON is checked when the builder runs, so the number
  // does not tell whether they can be built.
  return count;
}

nlohmann::json SceneFile::WriteObject(const SceneObject& root) {
  // With the root set, references are written relative to it, and one that leads outside the
  // root's tree throws.
  Writer writer({}, &root);
  return writer.Object(root, root.GetName());
}

nlohmann::json SceneFile::WriteScene(const std::vector<SceneObject*>& roots) {
  // The order of `roots` is kept in the file. It also decides which of two tops with one name a
  // path means, both in the Writer's check and on the next load. Errors are thrown to the caller,
  // not logged.
  Writer writer(roots, nullptr);
  nlohmann::json objects = nlohmann::json::array();
  for (SceneObject* o : roots) objects.push_back(writer.Object(*o, o->GetName()));
  return {{"objects", std::move(objects)}};
}

}  // namespace engine
