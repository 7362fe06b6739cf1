/*
 * Chooses an input source by the name of the scene just loaded: AfterSceneLoad asks BotFor, which
 * builds a bot on its first request and returns the same one afterwards.
 */
#include "bots/BotPlayer.h"

#include "bots/AntBot.h"
#include "bots/BeeBot.h"
#include "bots/SheepBot.h"
#include "bots/TruckBot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace islehaul {

// Defined here because the header only forward-declares the bots, and unique_ptr needs their
// complete types to delete them.
BotPlayer::BotPlayer() = default;
BotPlayer::~BotPlayer() = default;

namespace {
template <class T>
T* Made(std::unique_ptr<T>& bot) {
  if (!bot) bot = std::make_unique<T>();
  return bot.get();
}
}  // namespace

engine::InputSource* BotPlayer::BotFor(std::string_view scene) {
  if (scene == "WoodCollect") return Made(truck_);
  if (scene == "BeeColony") return Made(bee_);
  if (scene == "AntColony") return Made(ant_);
  if (scene == "SheepHerding") return Made(sheep_);
  return nullptr;
}

void BotPlayer::AfterSceneLoad() {
  if (!attaching_) return;
  if (engine::InputSource* bot = BotFor(engine::World::Current().GetActiveScene().GetName()))
    engine::App::Current().SetInputSource(bot);
}

BotPlayer& AttachBots(engine::App& app) {
  BotPlayer& player = app.System<BotPlayer>();
  player.SetAttaching(true);
  return player;
}

}  // namespace islehaul
