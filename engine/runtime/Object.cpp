/*
 * Gives each object a registry slot and lets weak references detect when it is gone. Construction
 * takes a slot and copies its generation; destruction empties the slot, raises the generation and
 * frees it for reuse. Copying a reference while a CloneRemap is active records the copy's address,
 * and Apply later redirects recorded references whose targets were mapped.
 */
#include "engine/runtime/Object.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace object_detail {
const Slot* g_slots = nullptr;
}  // namespace object_detail
namespace {
using object_detail::Slot;
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null slot
  std::vector<uint32_t> free;
  size_t live = 0;
};
Registry& Reg() {
  static Registry r;
  return r;
}
thread_local CloneRemap* g_activeRemap = nullptr;
}  // namespace

Object::Object() { Register(); }
Object::Object(std::string name) : name_(std::move(name)) { Register(); }
Object::Object(const Object& other) : name_(other.name_) { Register(); }
// The assigned object keeps its own slot and generation, so references to it still resolve.
Object& Object::operator=(const Object& other) {
  name_ = other.name_;
  return *this;
}

void Object::Register() {
  Registry& r = Reg();
  if (!r.free.empty()) {
    slot_ = r.free.back();
    r.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
    // The push_back may have moved the array, so the pointer used by the inline look-up is
    // refreshed.
    object_detail::g_slots = r.slots.data();
  }
  r.slots[slot_].object = this;
  generation_ = r.slots[slot_].generation;
  ++r.live;
}

Object::~Object() {
  Registry& r = Reg();
  Slot& s = r.slots[slot_];
  s.object = nullptr;
  // A Ref holding slot 5, generation 1 fails once the slot reaches generation 2, even after a new
  // object takes slot 5.
  ++s.generation;  // every Ref to this slot now misses
  r.free.push_back(slot_);
  --r.live;
}

size_t LiveObjectCount() { return Reg().live; }

RefBase::RefBase(const RefBase& o) : slot_(o.slot_), generation_(o.generation_) {
  if (g_activeRemap) g_activeRemap->Track(this);
}
RefBase& RefBase::operator=(const RefBase& o) {
  slot_ = o.slot_;
  generation_ = o.generation_;
  if (g_activeRemap) g_activeRemap->Track(this);
  return *this;
}
RefBase::~RefBase() {
  // Otherwise Apply could write through a pointer to a destroyed reference.
  if (g_activeRemap) g_activeRemap->Untrack(this);
}

void RefBase::Retarget(const Object* o) {
  if (o) {
    slot_ = o->GetSlot();
    generation_ = o->GetGeneration();
  } else {
    Reset();
  }
}

// Active remaps form a stack, so nested ones must end in reverse order of creation.
CloneRemap::CloneRemap() : previous_(g_activeRemap) { g_activeRemap = this; }
CloneRemap::~CloneRemap() { g_activeRemap = previous_; }
CloneRemap* CloneRemap::Active() { return g_activeRemap; }

void CloneRemap::Map(const Object* from, const Object* to) {
  map_.push_back({Key{from->GetSlot(), from->GetGeneration()}, to});
}

void CloneRemap::Apply() {
  std::unordered_map<Key, const Object*, KeyHash> lookup(map_.begin(), map_.end());
  for (RefBase* r : tracked_) {
    auto it = lookup.find(Key{r->slot_, r->generation_});
    // References to unmapped objects keep their target. Retarget sets the fields directly and
    // tracks nothing, so the set does not change during this loop.
    if (it != lookup.end()) r->Retarget(it->second);
  }
  tracked_.clear();
}

}  // namespace engine
