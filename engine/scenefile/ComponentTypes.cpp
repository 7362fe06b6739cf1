#include "engine/scenefile/ComponentTypes.h"

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

struct Registry {
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
  std::map<std::type_index, ComponentType*> byType;
};

Registry& State() {
  static Registry r;
  return r;
}

// The writer's prototypes, one per registration, live to the end of the process and
// are never destroyed: a component's destructor may reach systems already torn down
// at exit. Held here (not by their type, which a new registration replaces) so they
// stay reachable.
std::vector<Component*>& KeptPrototypes() {
  static auto* kept = new std::vector<Component*>();
  return *kept;
}

}  // namespace

const ComponentField* ComponentType::FindField(std::string_view name) const {
  for (const ComponentField& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const Component& ComponentType::GetDefaults() const {
  if (!defaults_) {
    if (!makeDefaults_) throw std::logic_error("the component type " + name_ + " has no default to write against");
    defaults_ = makeDefaults_().release();
    KeptPrototypes().push_back(defaults_);
  }
  return *defaults_;
}

ComponentType& ComponentTypes::Enter(std::string name, std::type_index type,
                                     std::function<Component&(SceneObject&)> add,
                                     std::function<std::unique_ptr<Component>()> makeDefaults) {
  Registry& r = State();
  if (auto old = r.byType.find(type); old != r.byType.end() && old->second->GetName() != name) {
    // One name per type: a type registered again under a new name leaves the old one.
    r.byName.erase(old->second->GetName());
    r.byType.erase(old);
  }
  auto& slot = r.byName[name];
  if (slot) r.byType.erase(slot->GetType());
  slot = std::make_unique<ComponentType>();
  slot->name_ = std::move(name);
  slot->type_ = type;
  slot->add_ = std::move(add);
  slot->makeDefaults_ = std::move(makeDefaults);
  r.byType[type] = slot.get();
  return *slot;
}

ComponentType& ComponentTypes::Existing(std::type_index type) {
  auto it = State().byType.find(type);
  if (it == State().byType.end()) throw std::logic_error("a component type must be registered before it is extended");
  return *it->second;
}

const ComponentType* ComponentTypes::Find(std::string_view name) {
  Registry& r = State();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentTypes::Find(std::type_index type) {
  Registry& r = State();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::string ComponentTypes::Names() {
  std::string out;
  for (const auto& [name, type] : State().byName) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace engine
