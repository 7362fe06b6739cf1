#pragma once
// A sprite is a named rectangle of an atlas image; the drawing side owns the pixels.
// The built-in icon atlas "icons" is 256 x 256 pixels, a 4 x 4 grid of 64-pixel
// cells; the table in Sprite.cpp gives each icon's cell.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Sprite {
  std::string name;      // unique, e.g. "coin"
  std::string atlas;     // atlas image name, e.g. "icons"
  Vec4 rect{0.0f};       // x, y, width, height in atlas pixels; origin top left (image row order)
  Vec2 atlasSize{0.0f};  // atlas width and height in pixels
  Vec2 pivot{0.5f};      // 0..1 within the rect; (0.5, 0.5) is the centre

  bool IsValid() const { return !name.empty(); }
  // u0, v0, u1, v1 as fractions of the atlas, with v measured from the top like rect.
  Vec4 UvRect() const;
  bool operator==(const Sprite& o) const { return name == o.name && atlas == o.atlas && rect == o.rect; }
};

namespace sprites {
inline constexpr std::string_view kIconAtlas = "icons";
inline constexpr float kIconAtlasSize = 256.0f;
inline constexpr float kIconCell = 64.0f;

// The icons the game shows.
const Sprite& Coin();
const Sprite& Wood();
const Sprite& Rock();
const Sprite& Seed();
const Sprite& Pollen();
const Sprite& Metal();
const Sprite& Worker();  // also the bee mode's minion
const Sprite& Lock();
const Sprite& Tick();
const Sprite& ShopMark();
// Plain shapes for panels, rings and the joystick.
const Sprite& WhiteSquare();
const Sprite& Circle();
const Sprite& Ring();

// Every built-in sprite, in atlas order.
const std::vector<Sprite>& All();
// Built-in sprite by name ("coin", "wood", ...); null when unknown.
const Sprite* Find(std::string_view name);
}  // namespace sprites

}  // namespace engine
