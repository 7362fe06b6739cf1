#pragma once
// The component types a scene file may name. Each registers its name and its fields
// once, as member pointers (or a getter and setter pair), and the same declaration
// reads a file and writes one back:
//
//   ComponentTypes::Register<HitDetector>("HitDetector").Field("_tagFilter", &HitDetector::_tagFilter);
//   ComponentTypes::Register<BoxCollider>("BoxCollider")
//       .Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
//
// A field holding a scene object, a transform or a component (Ref<T> or T*) is written
// as an object path; data assets, templates and sprites as their store names, as in
// the data files (engine/assets/AssetFields.h).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scenefile/FieldValue.h"

namespace engine {

class Component;
class SceneObject;

// One field of a component type. A writer that has nothing to say for a component
// (a colour when the renderer has several) returns a discarded value, and the field
// is left out.
struct ComponentField {
  std::string name;
  // Fields naming other objects are read after every object of the file exists.
  bool isReference = false;
  // Written at its default too: a value other fields' setters move (a rect's position).
  bool writtenAlways = false;
  std::function<void(const nlohmann::json&, Component&, FieldContext&)> read;
  std::function<nlohmann::json(const Component&, FieldContext&)> write;
};

class ComponentType {
 public:
  const std::string& GetName() const { return name_; }
  std::type_index GetType() const { return type_; }
  const std::vector<ComponentField>& GetFields() const { return fields_; }
  const ComponentField* FindField(std::string_view name) const;
  // Adds a fresh component of this type to `object`.
  Component& AddTo(SceneObject& object) const { return add_(object); }
  // A component as the type makes it, for the writer to leave out fields at their defaults.
  const Component& GetDefaults() const;

 private:
  template <class T>
  friend class ComponentTypeBuilder;
  friend class ComponentTypes;
  std::string name_;
  std::type_index type_ = typeid(void);
  std::function<Component&(SceneObject&)> add_;
  std::function<std::unique_ptr<Component>()> makeDefaults_;
  // Made on first use and kept to the end of the process (see ComponentTypes.cpp).
  mutable Component* defaults_ = nullptr;
  std::vector<ComponentField> fields_;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

  // A member of T or of a base class of T.
  template <class V, class C>
  ComponentTypeBuilder& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "a member of the type or of its base");
    ComponentField f;
    f.name = std::move(name);
    f.isReference = FieldValue<V>::kIsReference;
    f.read = [member](const nlohmann::json& j, Component& c, FieldContext& cx) {
      FieldValue<V>::Read(j, static_cast<T&>(c).*member, cx);
    };
    f.write = [member](const Component& c, FieldContext& cx) {
      return FieldValue<V>::Write(static_cast<const T&>(c).*member, cx);
    };
    return Add(std::move(f));
  }

  // A value behind a getter and a setter (by value or const reference).
  template <class G, class S>
  ComponentTypeBuilder& Property(std::string name, G get, S set) {
    using V = std::remove_cvref_t<decltype((std::declval<const T&>().*get)())>;
    ComponentField f;
    f.name = std::move(name);
    f.isReference = FieldValue<V>::kIsReference;
    f.read = [set](const nlohmann::json& j, Component& c, FieldContext& cx) {
      V value{};
      FieldValue<V>::Read(j, value, cx);
      (static_cast<T&>(c).*set)(value);
    };
    f.write = [get](const Component& c, FieldContext& cx) {
      return FieldValue<V>::Write((static_cast<const T&>(c).*get)(), cx);
    };
    return Add(std::move(f));
  }

  // The field declared last is written even at its default value.
  ComponentTypeBuilder& WrittenAlways() {
    if (!type_->fields_.empty()) type_->fields_.back().writtenAlways = true;
    return *this;
  }

  // A field the type reads and writes its own way (a value that has no member of its own).
  ComponentTypeBuilder& Custom(std::string name, std::function<void(const nlohmann::json&, T&, FieldContext&)> read,
                               std::function<nlohmann::json(const T&, FieldContext&)> write) {
    ComponentField f;
    f.name = std::move(name);
    f.read = [read](const nlohmann::json& j, Component& c, FieldContext& cx) { read(j, static_cast<T&>(c), cx); };
    f.write = [write](const Component& c, FieldContext& cx) { return write(static_cast<const T&>(c), cx); };
    return Add(std::move(f));
  }

 private:
  ComponentTypeBuilder& Add(ComponentField f) {
    for (auto& existing : type_->fields_)
      if (existing.name == f.name) {
        existing = std::move(f);
        return *this;
      }
    type_->fields_.push_back(std::move(f));
    return *this;
  }
  ComponentType* type_;
};

class ComponentTypes {
 public:
  // Registers T under `name` (again: its fields start afresh). T is made by its
  // default constructor unless `make` is given.
  template <class T>
  static ComponentTypeBuilder<T> Register(std::string name, std::function<T&(SceneObject&)> make = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "a component type");
    std::function<Component&(SceneObject&)> add;
    if (make)
      add = [make](SceneObject& o) -> Component& { return make(o); };
    else
      add = [](SceneObject& o) -> Component& { return AddDefault<T>(o); };
    ComponentType& type = Enter(std::move(name), typeid(T), std::move(add), MakeDefaults<T>());
    return ComponentTypeBuilder<T>(type);
  }
  // More fields for a type registered already (a field an upper layer knows how
  // to read, such as a mesh built from parts); throws when T is not registered.
  template <class T>
  static ComponentTypeBuilder<T> Extend() {
    return ComponentTypeBuilder<T>(Existing(typeid(T)));
  }
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  // Every registered name, sorted, for error lines.
  static std::string Names();

 private:
  template <class T>
  static Component& AddDefault(SceneObject& o);
  template <class T>
  static std::function<std::unique_ptr<Component>()> MakeDefaults() {
    if constexpr (std::is_default_constructible_v<T>)
      return [] { return std::unique_ptr<Component>(new T()); };
    else
      return nullptr;
  }
  static ComponentType& Existing(std::type_index type);
  static ComponentType& Enter(std::string name, std::type_index type, std::function<Component&(SceneObject&)> add,
                              std::function<std::unique_ptr<Component>()> makeDefaults);
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {
template <class T>
Component& ComponentTypes::AddDefault(SceneObject& o) {
  if constexpr (std::is_default_constructible_v<T>)
    return o.AddComponent<T>();
  else
    throw std::logic_error("the type has no default constructor and was registered without a maker");
}
}  // namespace engine
