#pragma once
// Shapes, colours, tags and the island's grid, shared by the truck scene's builders,
// its bot and its tests.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Tags.h"
#include "game/core/TemplatePaths.h"
#include "scenes/SceneParts.h"

namespace engine {
class Scene;
class TextLabel;
class Transform;
class UiRect;
class Image;
}  // namespace engine
class BaseButton;

namespace islehaul::truck {

// --- tags: the contract between the game's classes and this scene ---
inline constexpr const char* kPlayerTag = tags::Player;                // the truck's body
inline constexpr const char* kHouseTag = tags::House;                  // where workers hand pieces in
inline constexpr const char* kWorkerDisableTag = tags::WorkerDisable;  // the truck bed
inline constexpr const char* kWorkersTag = tags::Workers;              // worker figures
inline constexpr const char* kResourceTag = tags::ResourceObj;         // a node's hit volume
inline constexpr const char* kLandSlotTag = tags::LandSlot;            // a tile's buy area
inline constexpr const char* kOwnedLandTag = tags::OwnedLand;          // land the player owns
inline constexpr const char* kDropTag = tags::Drop;                    // a piece on the ground

// --- template paths ---
inline constexpr const char* kWoodDrop = template_paths::WoodDrop;
inline constexpr const char* kRockDrop = template_paths::RockDrop;
inline constexpr const char* kWorkerTemplate = "Truck/Worker";
inline constexpr const char* kRockBurst = "Truck/RockBurst";

// --- scene files (assets/Scenes/WoodCollect) ---
inline constexpr const char* kTruckServices = "Scenes/WoodCollect/Services";
inline constexpr const char* kStartBuildings = "Scenes/WoodCollect/StartBuildings";

// --- the island: square cells; the start area is the 3 x 3 block around the origin ---
inline constexpr float kCell = 12.0f;
inline constexpr int kStartHalfCells = 1;
inline constexpr float kStartHalf = kCell * (kStartHalfCells + 0.5f);  // 18
inline engine::Vec3 CellCentre(int i, int j) { return engine::Vec3(kCell * i, 0.0f, kCell * j); }

// One purchasable tile: its cell, tier and what grows on it.
struct TileLayout {
  int i = 0, j = 0;
  int tier = 1;
  int trees1 = 0, trees2 = 0, rocks = 0;
};
// Every tile of the five tiers, in the order they sit under the platform group.
const std::vector<TileLayout>& Tiles();

// Places in the start area the builders and the bot agree on.
// Far enough north that the follow camera starts clear of the factory behind it.
inline const engine::Vec3 kTruckStart{-2.0f, 0.0f, 2.0f};
inline const engine::Vec3 kFactoryDock{-11.0f, 0.0f, -7.5f};  // the factory's trigger sphere
inline const engine::Vec3 kFactoryHouse{-11.0f, 0.0f, -13.5f};
inline const engine::Vec3 kBrokenTruck{-12.0f, 0.0f, 11.0f};
inline const engine::Vec3 kStartGrove{9.0f, 0.0f, 9.0f};
inline constexpr int kTutorialTileI = 0, kTutorialTileJ = 2;  // the first tile the tutorial points at

// --- colours ---
inline const engine::Color kGrass = engine::Color::FromHex(0x7CC35A);
inline const engine::Color kGrassDark = engine::Color::FromHex(0x5FA847);
inline const engine::Color kSand = engine::Color::FromHex(0xE9D8A6);
inline const engine::Color kRoad = engine::Color::FromHex(0xB08D5B);
inline const engine::Color kWater = engine::Color::FromHex(0x3FA7D6);
inline const engine::Color kSky = engine::Color::FromHex(0x8FD3F4);
inline const engine::Color kTrunk = engine::Color::FromHex(0x7A4E2A);
inline const engine::Color kLeaves = engine::Color::FromHex(0x2F8F3A);
inline const engine::Color kLeavesBig = engine::Color::FromHex(0x1F6E4A);
inline const engine::Color kStone = engine::Color::FromHex(0x9AA0A6);
inline const engine::Color kStoneDark = engine::Color::FromHex(0x6E757C);
inline const engine::Color kWoodPiece = engine::Color::FromHex(0xA9713F);
inline const engine::Color kTruckRed = engine::Color::FromHex(0xE0483E);
inline const engine::Color kTruckDark = engine::Color::FromHex(0x33363B);
inline const engine::Color kBrick = engine::Color::FromHex(0xC0673F);
inline const engine::Color kRoof = engine::Color::FromHex(0x5C6B7A);
inline const engine::Color kRust = engine::Color::FromHex(0x8C6A55);
inline const engine::Color kPanel = engine::Color(0.10f, 0.14f, 0.20f, 0.78f);
inline const engine::Color kPanelLight = engine::Color::FromHex(0xFFF6E0);
inline const engine::Color kInk = engine::Color::FromHex(0x3B2A1A);
inline const engine::Color kGold = engine::Color::FromHex(0xF2C94C);
// Deep enough that a white caption reads on it (over 4:1).
inline const engine::Color kGreenButton = engine::Color::FromHex(0x388E3C);
inline const engine::Color kBlueButton = engine::Color::FromHex(0x2D9CDB);

// --- building blocks ---
using parts::Empty;
using parts::Root;
using parts::Shape;

// A model of primitives baked into one mesh, a submesh per colour: one renderer
// instead of one object per part. Models built under the same key share their mesh.
class Model {
 public:
  Model& Add(engine::PrimitiveType type, const engine::Color& color, const engine::Vec3& pos, const engine::Vec3& scale,
             const engine::Vec3& euler = engine::Vec3(0.0f));
  // Puts the model's renderer on `o`.
  engine::MeshRenderer& Attach(engine::SceneObject& o, const std::string& key) const;
  // Gives a renderer already there the model's mesh and colours.
  void ApplyTo(engine::MeshRenderer& r, const std::string& key) const;

 private:
  struct Part {
    engine::PrimitiveType type;
    engine::Color color;
    engine::Vec3 pos, scale, euler;
  };
  std::vector<Part> parts_;
};

// HUD pieces: a rect under `parent` with anchors at `anchor`, pivot `pivot`.
using parts::Rect;
engine::Image& Picture(engine::Transform& parent, std::string name, const char* sprite, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size, const engine::Color& color = engine::colors::kWhite);
engine::TextLabel& Text(engine::Transform& parent, std::string name, std::string text, float fontSize,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                        const engine::Color& color = engine::colors::kWhite);
// A button: a coloured rounded image (the touch target) with a caption.
BaseButton& ButtonWith(engine::Transform& parent, std::string name, std::string caption, float fontSize,
                       engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, const engine::Color& color);

}  // namespace islehaul::truck
