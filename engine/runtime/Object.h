#pragma once
// Object identity and weak references. Every engine object gets a slot in one
// registry; a Ref holds (slot, generation) and resolves to null once the object
// is gone, so a destroyed object compares equal to null.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: new identity, same name.
  Object(const Object& other);
  Object& operator=(const Object& other);
  virtual ~Object();

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint32_t GetSlot() const { return slot_; }
  uint32_t GetGeneration() const { return generation_; }
  // Stable id for logs and maps; unique for the run.
  uint64_t GetId() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

 private:
  void Register();
  std::string name_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

namespace object_detail {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The registry's slots, for the look-up every Ref makes: inline, as it runs very often.
extern const Slot* g_slots;
}  // namespace object_detail

// Untyped weak reference; Ref<T> adds the type.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) {
    if (o) {
      slot_ = o->GetSlot();
      generation_ = o->GetGeneration();
    }
  }
  RefBase(const RefBase& o);
  RefBase& operator=(const RefBase& o);
  ~RefBase();

  Object* GetObject() const {
    if (slot_ == 0) return nullptr;
    const object_detail::Slot& s = object_detail::g_slots[slot_];
    return s.generation == generation_ ? s.object : nullptr;
  }
  bool IsAlive() const { return GetObject() != nullptr; }
  void Reset() {
    slot_ = 0;
    generation_ = 0;
  }
  uint32_t GetSlot() const { return slot_; }
  uint32_t GetGeneration() const { return generation_; }
  // Same target (both empty counts as the same).
  bool SameTarget(const RefBase& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 protected:
  void Retarget(const Object* o);

 private:
  friend class CloneRemap;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // A Ref<T> is made only from what may be changed through it; Ref<const T> from anything.
  Ref(T* o) : RefBase(o) {}
  Ref(T& o) : RefBase(&o) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : RefBase(static_cast<const RefBase&>(o)) {}

  Ref& operator=(T* o) {
    Retarget(o);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return IsAlive(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};

// While alive, every RefBase copied is recorded so that a clone can point the
// copies that aim into the template at the matching new objects.
class CloneRemap {
 public:
  CloneRemap();
  ~CloneRemap();
  CloneRemap(const CloneRemap&) = delete;
  CloneRemap& operator=(const CloneRemap&) = delete;

  void Map(const Object* from, const Object* to);
  // Points every recorded reference whose target was mapped at the copy.
  void Apply();

  static CloneRemap* Active();
  void Track(RefBase* r) { tracked_.insert(r); }
  void Untrack(RefBase* r) { tracked_.erase(r); }

 private:
  struct Key {
    uint32_t slot, generation;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return (static_cast<size_t>(k.generation) << 32) ^ k.slot; }
  };
  std::unordered_set<RefBase*> tracked_;
  std::vector<std::pair<Key, const Object*>> map_;
  CloneRemap* previous_ = nullptr;
};

// Objects alive right now (for tests and leak checks).
size_t LiveObjectCount();

}  // namespace engine
