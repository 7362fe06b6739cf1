/*
 * Supplies the truck scene with its tile table, its baked models and its HUD pieces. A Model
 * gathers coloured primitives through Add, and Attach merges them into one mesh with a submesh per
 * colour, then puts a renderer for it on an object. Baked meshes stay in a cache shared by all
 * models, so each key must stand for one shape. The HUD helpers each create a rectangle first and
 * then add the component they return.
 */
#include "scenes/truck/TruckParts.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>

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

// The key alone decides what is shown: if it is already cached, this model's own parts are
// ignored.
engine::MeshRenderer& Model::Attach(SceneObject& o, const std::string& key) const {
  struct Baked {
    std::shared_ptr<const engine::Mesh> mesh;
    std::vector<engine::Material> materials;
  };
  static std::map<std::string, Baked> cache;
  auto it = cache.find(key);
  if (it == cache.end()) {
    engine::Mesh mesh;
    // Start with no submeshes, so that submesh and material indices stay in step as colours are
    // added.
    mesh.submeshes.clear();
    Baked baked;
    for (const Part& p : parts_) {
      size_t sub = 0;
      while (sub < baked.materials.size() && !(baked.materials[sub].color == p.color)) ++sub;
      // A new colour opens a submesh; a repeated one reuses it, as the truck's cabin and bed floor
      // do with kTruckRed.
      if (sub == baked.materials.size()) {
        engine::Material m;
        m.color = p.color;
        baked.materials.push_back(m);
        mesh.submeshes.emplace_back();
      }
      const engine::Mesh& unit = *engine::PrimitiveMeshes::Get(p.type);
      // Read from right to left: scale first, then turn, then move, so a part's scale applies
      // along its own unturned axes.
      const engine::Mat4 m = glm::translate(engine::Mat4(1.0f), p.pos) * glm::mat4_cast(engine::math::Euler(p.euler)) *
                             glm::scale(engine::Mat4(1.0f), p.scale);
      // Uneven scaling would tilt normals off the surface, hence the inverse transpose. It needs a
      // nonzero scale on every axis.
      const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
      // Indices of a unit mesh start at 0, so they are shifted past the vertices already stored:
      // with 24 present, index 5 becomes 29.
      const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
      for (size_t v = 0; v < unit.positions.size(); ++v) {
        mesh.positions.push_back(Vec3(m * engine::Vec4(unit.positions[v], 1.0f)));
        mesh.normals.push_back(glm::normalize(n * unit.normals[v]));
      }
      for (const auto& tris : unit.submeshes)
        for (uint32_t i : tris) mesh.submeshes[sub].push_back(base + i);
    }
    baked.mesh = std::make_shared<const engine::Mesh>(std::move(mesh));
    it = cache.emplace(key, std::move(baked)).first;
  }
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.SetMesh(it->second.mesh);
  r.SetMaterials(it->second.materials);
  return r;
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
