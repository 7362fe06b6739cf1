#pragma once
// Paths in the template store that the game's classes load themselves (the scenes
// register the templates under the same names; scene-only templates are named in
// the scenes' own headers).
namespace template_paths {
inline constexpr const char* WoodDrop = "Res/WoodDrop";   // a log lying by a felled tree
inline constexpr const char* RockDrop = "Res/RockDrop";   // a stone lying by a broken rock
inline constexpr const char* Coin = "Currency/Coin";      // a coin a bee source drops
inline constexpr const char* Seed = "Currency/Seed";      // a seed a bee source drops
inline constexpr const char* WorkersFolder = "Workers/";  // + a worker queen's name
inline constexpr const char* SheepFencePiece = "Sheep/FencePiece";
inline constexpr const char* SheepCountBobble = "Sheep/CountBobble";
inline constexpr const char* SheepSpawnGood = "Sheep/SpawnGood";
inline constexpr const char* SheepDrawFenceTutorial = "Sheep/DrawFenceTutorial";
inline constexpr const char* SheepLevelPrefix = "Sheep/Level";  // + the level number from 1
}  // namespace template_paths
