#pragma once
// The game's own sounds, made by the synthesiser: every effect and a gentle music loop
// per mode, registered by name with the sound switchboard.
#include <string_view>
#include <vector>

namespace islehaul::sound {

// Effect names.
inline constexpr std::string_view kHitTree = "hit_tree";
inline constexpr std::string_view kHitRock = "hit_rock";
inline constexpr std::string_view kNodeBreak = "node_break";
inline constexpr std::string_view kPickUp = "pick_up";
inline constexpr std::string_view kLoad = "load";
inline constexpr std::string_view kSale = "sale";
inline constexpr std::string_view kTileBought = "tile_bought";
inline constexpr std::string_view kUpgrade = "upgrade";
inline constexpr std::string_view kTap = "tap";
inline constexpr std::string_view kRefused = "refused";
inline constexpr std::string_view kTutorialStep = "tutorial_step";
inline constexpr std::string_view kBeesSent = "bees_sent";
inline constexpr std::string_view kBeesBack = "bees_back";
inline constexpr std::string_view kEggHatch = "egg_hatch";
inline constexpr std::string_view kAntDeposit = "ant_deposit";
inline constexpr std::string_view kSheep = "sheep";
inline constexpr std::string_view kGateOpen = "gate_open";
inline constexpr std::string_view kMultiplier = "multiplier";
inline constexpr std::string_view kPredator = "predator";
inline constexpr std::string_view kLevelWon = "level_won";
inline constexpr std::string_view kLevelLost = "level_lost";

// Music loops, one per mode.
inline constexpr std::string_view kMusicTruck = "music_truck";
inline constexpr std::string_view kMusicBee = "music_bee";
inline constexpr std::string_view kMusicAnt = "music_ant";
inline constexpr std::string_view kMusicSheep = "music_sheep";

// Every effect name and every music name, in the order above.
std::vector<std::string_view> EffectNames();
std::vector<std::string_view> MusicNames();

// Adds every sound to the switchboard; later calls do nothing.
void RegisterGameSounds();

}  // namespace islehaul::sound
