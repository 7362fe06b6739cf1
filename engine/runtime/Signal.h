#pragma once
// A callback list. Listeners are added by (owner, member function) or as plain
// functions, removed by the same identity, and called in the order they were added.
//
// During an Invoke, listeners added join from the next Invoke on; listeners
// removed are not called any more, not even later in the same Invoke. A listener
// whose owner object is destroyed is skipped and dropped.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/runtime/Object.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Signal {
 public:
  Signal() = default;
  // Listeners belong to the signal's owner, not to a copy of it.
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }

  // Adds owner->method. The owner may be any class; owners derived from Object are
  // watched, and their listeners dropped once they are destroyed.
  template <class T, class M>
  void Add(T* owner, M T::*method) {
    Listener l;
    l.call = [owner, method](Args... a) { (owner->*method)(a...); };
    l.ownerPtr = owner;
    SetKey(l, method);
    Watch(l, owner);
    listeners_.push_back(std::make_unique<Listener>(std::move(l)));
  }

  // Removes the most recently added listener with this owner and method.
  template <class T, class M>
  bool Remove(T* owner, M T::*method) {
    Listener probe;
    SetKey(probe, method);
    for (size_t i = listeners_.size(); i-- > 0;) {
      Listener& l = *listeners_[i];
      if (!l.dead && l.ownerPtr == owner && l.keyType == probe.keyType && l.key == probe.key) {
        Kill(i);
        MaybeCompact();
        return true;
      }
    }
    return false;
  }

  // Adds a plain function; the id removes it again.
  ListenerId Add(std::function<void(Args...)> fn) {
    Listener l;
    l.call = std::move(fn);
    l.id = ++nextId_;
    listeners_.push_back(std::make_unique<Listener>(std::move(l)));
    return nextId_;
  }

  // Adds a function that belongs to an owner: dropped with the owner, removed with RemoveAll(owner).
  template <class T>
  ListenerId Add(T* owner, std::function<void(Args...)> fn) {
    Listener l;
    l.call = std::move(fn);
    l.ownerPtr = owner;
    l.id = ++nextId_;
    Watch(l, owner);
    listeners_.push_back(std::make_unique<Listener>(std::move(l)));
    return nextId_;
  }

  bool Remove(ListenerId id) {
    for (size_t i = 0; i < listeners_.size(); ++i) {
      if (!listeners_[i]->dead && listeners_[i]->id == id && id != 0) {
        Kill(i);
        MaybeCompact();
        return true;
      }
    }
    return false;
  }

  // Removes every listener of this owner.
  void RemoveAll(const void* owner) {
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (!listeners_[i]->dead && listeners_[i]->ownerPtr == owner) Kill(i);
    MaybeCompact();
  }

  void Clear() {
    for (size_t i = 0; i < listeners_.size(); ++i) Kill(i);
    MaybeCompact();
  }

  bool HasListeners() const {
    for (const auto& l : listeners_)
      if (!l->dead && OwnerAlive(*l)) return true;
    return false;
  }
  int ListenerCount() const {
    int n = 0;
    for (const auto& l : listeners_)
      if (!l->dead && OwnerAlive(*l)) ++n;
    return n;
  }

  void Invoke(Args... args) {
    const size_t count = listeners_.size();
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
      // Listeners live behind pointers and are only erased once no Invoke runs,
      // so the running one stays valid even if it adds or removes listeners.
      Listener& l = *listeners_[i];
      if (l.dead) continue;
      if (!OwnerAlive(l)) {
        Kill(i);
        continue;
      }
      l.call(args...);
    }
    --depth_;
    MaybeCompact();
  }

 private:
  struct Listener {
    std::function<void(Args...)> call;
    const void* ownerPtr = nullptr;
    RefBase watched;
    bool watchesOwner = false;
    std::array<unsigned char, 32> key{};
    const std::type_info* keyType = nullptr;
    ListenerId id = 0;
    bool dead = false;
  };

  template <class M>
  static void SetKey(Listener& l, M method) {
    static_assert(sizeof(M) <= sizeof(l.key), "member pointer too large");
    std::memcpy(l.key.data(), &method, sizeof(M));
    l.keyType = &typeid(M);
  }
  template <class T>
  static void Watch(Listener& l, T* owner) {
    if constexpr (std::is_base_of_v<Object, T>) {
      l.watched = RefBase(static_cast<const Object*>(owner));
      l.watchesOwner = owner != nullptr;
    }
  }
  static bool OwnerAlive(const Listener& l) { return !l.watchesOwner || l.watched.IsAlive(); }

  void Kill(size_t i) {
    listeners_[i]->dead = true;
    dirty_ = true;
  }
  void MaybeCompact() {
    if (depth_ == 0 && dirty_) Compact();
  }
  void Compact() {
    std::erase_if(listeners_, [](const std::unique_ptr<Listener>& l) { return l->dead; });
    dirty_ = false;
  }

  std::vector<std::unique_ptr<Listener>> listeners_;
  ListenerId nextId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
