#pragma once
// The attribution service the game starts with its app token.
#include <string>

namespace engine {
class SceneObject;
}

class AttributionService {
 public:
  struct Config {
    std::string appToken;  // never logged, shown or written
    std::string environment = "production";
    bool allowSuppressLogLevel = true;
    std::string logLevel = "info";
    bool sendInBackground = false;
  };
  virtual ~AttributionService() = default;
  // Attaches the service's agent to `host` (an object kept across scene loads) and starts it.
  virtual void Start(const Config& config, engine::SceneObject& host) = 0;
};
