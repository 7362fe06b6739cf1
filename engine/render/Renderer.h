#pragma once
// Base of everything drawn in the world. While active and enabled a renderer is
// listed in the RenderRegistry, so the drawing side never walks the scene.
// Subclasses that override OnEnable/OnDisable must call the base versions.
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderRegistry;

class Renderer : public Component {
 public:
  // Hidden renderers stay listed but are not drawn.
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Drawn this frame: active, enabled and visible.
  bool ShouldDraw() const { return visible_ && IsActiveAndEnabled(); }

  // Box around what is drawn, in world space (for culling); empty when nothing is drawn.
  virtual Bounds WorldBounds() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Adds or removes this renderer in the registry's list for its kind.
  virtual void Register(RenderRegistry& registry, bool add) = 0;

 private:
  friend class RenderRegistry;
  // Where the registry listed it: a copy starts unlisted.
  struct Listing {
    const RenderRegistry* registry = nullptr;
    uint64_t order = 0;  // the registry's count at listing: its lists stay sorted by it
    Listing() = default;
    Listing(const Listing&) {}
    Listing& operator=(const Listing&) { return *this; }
  };

  bool visible_ = true;
  Listing listing_;
};

}  // namespace engine
