/*
 * Turns atlas rectangles into UVs and holds the built-in icons. The icons live in one table, built
 * on first use, which the named accessors read by position and Find searches by name.
 */
#include "engine/render/Sprite.h"

namespace engine {

Vec4 Sprite::UvRect() const {
  // An unset atlas size would divide by zero, so the whole image is used.
  if (atlasSize.x <= 0.0f || atlasSize.y <= 0.0f) return {0, 0, 1, 1};
  return {rect.x / atlasSize.x, rect.y / atlasSize.y, (rect.x + rect.z) / atlasSize.x, (rect.y + rect.w) / atlasSize.y};
}

namespace sprites {
namespace {
// Cell index in the 4 x 4 icon grid, row by row from the top left.
Sprite Icon(const char* name, int cell) {
  Sprite s;
  s.name = name;
  s.atlas = std::string(kIconAtlas);
  // Cell 6 is column 2, row 1: the rect is (128, 64, 64, 64), which UvRect turns into (0.5, 0.25,
  // 0.75, 0.5).
  s.rect = {static_cast<float>(cell % 4) * kIconCell, static_cast<float>(cell / 4) * kIconCell, kIconCell, kIconCell};
  s.atlasSize = Vec2(kIconAtlasSize);
  return s;
}

const std::vector<Sprite>& Table() {
  // The order here must match the indices in the accessors below; add new icons at the end.
  static const std::vector<Sprite> table = {
      Icon("coin", 0),   Icon("wood", 1),    Icon("rock", 2),  Icon("seed", 3), Icon("pollen", 4),
      Icon("metal", 5),  Icon("worker", 6),  Icon("lock", 7),  Icon("tick", 8), Icon("shop", 9),
      Icon("white", 10), Icon("circle", 11), Icon("ring", 12),
  };
  return table;
}
}  // namespace

const Sprite& Coin() { return Table()[0]; }
const Sprite& Wood() { return Table()[1]; }
const Sprite& Rock() { return Table()[2]; }
const Sprite& Seed() { return Table()[3]; }
const Sprite& Pollen() { return Table()[4]; }
const Sprite& Metal() { return Table()[5]; }
const Sprite& Worker() { return Table()[6]; }
const Sprite& Lock() { return Table()[7]; }
const Sprite& Tick() { return Table()[8]; }
const Sprite& ShopMark() { return Table()[9]; }
const Sprite& WhiteSquare() { return Table()[10]; }
const Sprite& Circle() { return Table()[11]; }
const Sprite& Ring() { return Table()[12]; }

const std::vector<Sprite>& All() { return Table(); }

const Sprite* Find(std::string_view name) {
  // The table is static and constant, so the returned pointer stays valid while the program runs.
  for (const Sprite& s : Table())
    if (s.name == name) return &s;
  return nullptr;
}
}  // namespace sprites

}  // namespace engine
