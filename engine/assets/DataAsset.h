#pragma once
// Base of the data assets: records read from JSON files under assets/. The asset
// store owns them, not a scene, so they live for the whole run and keep their
// state across scene loads.
#include <string>

#include "engine/runtime/Object.h"

namespace engine {

class DataAsset : public Object {
 public:
  // Store path without the extension, e.g. "Currency/Coin"; the name is its last part.
  const std::string& GetPath() const { return path_; }

 private:
  friend class AssetStore;
  std::string path_;
};

}  // namespace engine
