#pragma once
// Scene singleton: the first component of T created in a scene registers itself;
// everyone else reaches it through T::Instance(). A later duplicate's whole scene
// object is destroyed at the end of the frame in which it was created.
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The registered instance, or null (never searches, never creates; a destroyed
  // instance reads as null).
  static T* Instance() { return _instance.Get(); }

 protected:
  // Subclasses run this first, then their own steps (which still run for a duplicate).
  void OnCreate() override {
    if (_instance) {
      if (_instance.Get() != this) engine::Destroy(GetSceneObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> _instance;
};
