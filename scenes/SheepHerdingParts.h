#pragma once
// Shapes and measures shared by the herding scene and its level templates.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"
#include "scenes/SceneParts.h"

namespace islehaul::sheep {

// The meadow runs from the flock's pen (z about 0) towards -z.
inline constexpr float kHalfWidth = 15.0f;        // walkable half width of the meadow
inline constexpr float kGroundHalfWidth = 24.0f;  // grass (and its collider) reaches beyond the hedges
inline constexpr float kGroundFront = 20.0f;
inline constexpr float kGroundBack = -236.0f;
inline constexpr float kTargetZ = -210.0f;      // every level's target point
inline constexpr float kGateZ = -100.0f;        // every level's gate
inline constexpr float kRewardFront = -158.0f;  // reward area, z from front to back
inline constexpr float kRewardBack = -188.0f;
inline constexpr int kSheepInPen = 25;
inline constexpr int kIgnoreRaycastLayer = 2;

inline const engine::Color kGrass = engine::Color::FromHex(0x7CC35A);
inline const engine::Color kGrassDark = engine::Color::FromHex(0x5FA847);
inline const engine::Color kHedge = engine::Color::FromHex(0x3E8E3A);
inline const engine::Color kWoodColor = engine::Color::FromHex(0xA9713F);
inline const engine::Color kWoodDark = engine::Color::FromHex(0x7A4E2A);
inline const engine::Color kWool = engine::Color::FromHex(0xF7F4EC);
inline const engine::Color kFace = engine::Color::FromHex(0x3A3A40);

using parts::Empty;
using parts::Shape;

// A label floating in the world, turned to the camera.
inline engine::TextLabel3D& Sign(engine::SceneObject& parent, std::string name, std::string text,
                                 const engine::Vec3& localPos, float size, const engine::Color& color) {
  engine::SceneObject& o = Empty(parent, std::move(name), localPos);
  auto& label = o.AddComponent<engine::TextLabel3D>(std::move(text), size);
  label.SetFacing(engine::Facing::Billboard);
  label.SetColor(color);
  return label;
}

}  // namespace islehaul::sheep
