#pragma once
// Shapes, colours and measures shared by the colony scene and its templates.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "scenes/SceneParts.h"

namespace islehaul::bee {

inline constexpr float kMeadowHalf = 45.0f;  // the meadow runs from -kMeadowHalf to kMeadowHalf on x and z
inline constexpr float kQueenHeight = 1.0f;  // the queen's body point above the grass

inline const engine::Color kGrass = engine::Color::FromHex(0x86C95B);
inline const engine::Color kGrassDark = engine::Color::FromHex(0x6DB347);
inline const engine::Color kBeeYellow = engine::Color::FromHex(0xFFC928);
inline const engine::Color kBeeBlack = engine::Color::FromHex(0x2B2118);
inline const engine::Color kWing = engine::Color(0.92f, 0.97f, 1.0f, 1.0f);
inline const engine::Color kQueenPurple = engine::Color::FromHex(0x8E5BD6);
inline const engine::Color kWood = engine::Color::FromHex(0xB07A45);
inline const engine::Color kWoodDark = engine::Color::FromHex(0x7A4E2A);
inline const engine::Color kStem = engine::Color::FromHex(0x3F9B3A);
inline const engine::Color kRock = engine::Color::FromHex(0x9EA3A8);
inline const engine::Color kPiece = engine::Color::FromHex(0xFF9F1C);

using parts::Empty;
using parts::Shape;

// A kinematic body for a thing bees touch: bees carry none, so that a crowd of
// them costs no contacts among themselves.
inline void StillBody(engine::SceneObject& o) {
  auto& body = o.AddComponent<engine::PhysicsBody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
}

// --- UI -----------------------------------------------------------------------

using parts::Rect;

inline engine::TextLabel& Text(engine::Transform& parent, std::string name, std::string text, engine::Vec2 position,
                               engine::Vec2 size, float fontSize, const engine::Color& color) {
  engine::UiRect& r = Rect(parent, std::move(name), engine::Vec2(0.5f), engine::Vec2(0.5f), position, size);
  auto& label = r.GetSceneObject().AddComponent<engine::TextLabel>(std::move(text), fontSize);
  label.SetColor(color);
  label.SetRaycastTarget(false);  // the whole screen belongs to the joystick
  return label;
}

inline engine::Image& Picture(engine::Transform& parent, std::string name, std::string sprite, engine::Vec2 position,
                              engine::Vec2 size, const engine::Color& color = engine::colors::kWhite) {
  engine::UiRect& r = Rect(parent, std::move(name), engine::Vec2(0.5f), engine::Vec2(0.5f), position, size);
  auto& image = r.GetSceneObject().AddComponent<engine::Image>(std::move(sprite));
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace islehaul::bee
