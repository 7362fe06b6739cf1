#include "scenes/truck/TruckParts.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>

#include "engine/render/PartsModel.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/BaseButton.h"

namespace islehaul::truck {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The first two numbers of an entry are its grid place and the third its tier. The 21 entries
// cover columns -2 to 2 and rows -2 to 3 once each, leaving out the 3 by 3 start block around 0,0.
// The last three numbers add up to 3 in every entry.
const std::vector<TileLayout>& Tiles() {
  // A spiral out from the start area: each tier touches land owned before it, so
  // the player can always drive up to the tiles on sale. Level 2 trees and rocks
  // grow farther out than the first trees.
  static const std::vector<TileLayout> tiles = {
      // tier 1: the north row and the east corner, all next to the start area
      {-1, 2, 1, 3, 0, 0},
      {0, 2, 1, 3, 0, 0},
      {1, 2, 1, 0, 3, 0},
      {2, 1, 1, 2, 1, 0},
      // tier 2
      {2, 0, 2, 0, 0, 3},
      {2, -1, 2, 3, 0, 0},
      {2, 2, 2, 0, 3, 0},
      {-2, 1, 2, 3, 0, 0},
      // tier 3
      {1, -2, 3, 0, 0, 3},
      {0, -2, 3, 0, 3, 0},
      {-1, -2, 3, 2, 0, 1},
      {2, -2, 3, 0, 1, 2},
      // tier 4
      {-2, 0, 4, 0, 3, 0},
      {-2, -1, 4, 0, 0, 3},
      {-2, -2, 4, 2, 1, 0},
      {-2, 2, 4, 1, 0, 2},
      // tier 5: a row further north
      {-1, 3, 5, 0, 2, 1},
      {0, 3, 5, 0, 0, 3},
      {1, 3, 5, 0, 3, 0},
      {2, 3, 5, 1, 0, 2},
      {-2, 3, 5, 3, 0, 0},
  };
  // The table is built on the first call and lives until the program ends, so the reference stays
  // valid.
  return tiles;
}

Model& Model::Add(engine::PrimitiveType type, const engine::Color& color, const Vec3& pos, const Vec3& scale,
                  const Vec3& euler) {
  parts_.push_back({type, color, pos, scale, euler});
  return *this;
}

engine::MeshRenderer& Model::Attach(SceneObject& o, const std::string& key) const {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  ApplyTo(r, key);
  return r;
}

void Model::ApplyTo(engine::MeshRenderer& r, const std::string& key) const {
  std::vector<engine::ModelPart> parts;
  for (const Part& p : parts_) parts.push_back({p.type, p.color, p.pos, p.scale, p.euler});
  engine::ApplyPartsModel(r, key, parts);
}

engine::Image& Picture(engine::Transform& parent, std::string name, const char* sprite, Vec2 anchor, Vec2 pos,
                       Vec2 size, const engine::Color& color) {
  engine::UiRect& r = Rect(parent, std::move(name), anchor, Vec2(0.5f), pos, size);
  auto& image = r.GetSceneObject().AddComponent<engine::Image>(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(false);  // pictures never swallow a press meant for the joystick
  return image;
}

engine::TextLabel& Text(engine::Transform& parent, std::string name, std::string text, float fontSize, Vec2 anchor,
                        Vec2 pos, Vec2 size, const engine::Color& color) {
  engine::UiRect& r = Rect(parent, std::move(name), anchor, Vec2(0.5f), pos, size);
  auto& label = r.GetSceneObject().AddComponent<engine::TextLabel>(std::move(text), fontSize);
  label.SetColor(color);
  return label;
}

BaseButton& ButtonWith(engine::Transform& parent, std::string name, std::string caption, float fontSize, Vec2 anchor,
                       Vec2 pos, Vec2 size, const engine::Color& color) {
  engine::UiRect& r = Rect(parent, std::move(name), anchor, Vec2(0.5f), pos, size);
  r.GetSceneObject().AddComponent<engine::Image>("rounded").SetColor(color);
  // An empty caption creates no label child, leaving the face free for the caller's own content.
  if (!caption.empty()) {
    engine::UiRect& c = engine::UiRect::CreateObject("Caption", r.GetTransform());
    c.Stretch();
    // On a stretched rectangle a negative size delta is an inset: a 200 by 80 button leaves 188 by
    // 72 for the caption.
    c.SetSizeDelta(Vec2(-12.0f, -8.0f));
    c.GetSceneObject().AddComponent<engine::TextLabel>(std::move(caption), fontSize).SetColor(engine::colors::kWhite);
  }
  return r.GetSceneObject().AddComponent<BaseButton>();
}

}  // namespace islehaul::truck
