#pragma once
// A few crumbs burst off a food heap each time an ant takes a unit from it, and a
// shower of them when the last unit goes.
#include <string>

#include "engine/math/Color.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"

class AntResource;

namespace islehaul::ant {

class AntCrumbs : public engine::ComponentOf<AntCrumbs> {
 public:
  engine::Ref<AntResource> resource;
  std::string crumbTemplate = "Ant/Crumb";
  engine::Color color;
  int perUnit = 2;
  int atEnd = 7;
  float lifetime = 1.2f;  // seconds before a crumb is cleared away

 protected:
  void OnFirstActive() override;
  // Late, so that this frame's pickups (taken in routines) are seen before the
  // last one's destroy at the end of the frame.
  void OnLateFrame() override;

 private:
  void Burst(int count);
  int seen_ = 0;
};

}  // namespace islehaul::ant
