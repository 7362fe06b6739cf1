#pragma once
// Data-asset singleton: the one data asset of type T, loaded from the asset store
// on first access (the whole store is searched; the first asset found is kept).
#include <string>
#include <typeinfo>

#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"

template <class T>
class ScriptableSingleton : public engine::DataAsset {
 public:
  // The asset, or null (with one log line) when the store holds none of type T.
  static T* Instance() {
    if (_instance) return _instance.Get();
    auto all = engine::AssetStore::LoadAll<T>("");
    if (all.empty()) {
      engine::Log::Errorf("No data asset of type {} in the asset store", AssetTypeName());
      return nullptr;
    }
    _instance = all.front();
    return _instance.Get();
  }

 private:
  static std::string AssetTypeName() {
    if constexpr (requires { T::kAssetType; }) {
      return std::string(T::kAssetType);
    } else {
      return typeid(T).name();
    }
  }
  // A Ref, so that a store reset (tests) makes the next access load afresh.
  static inline engine::Ref<T> _instance;
};
