#pragma once
// --bot: every mode plays itself. The app attaches this to its App; after each scene
// load the bot of the scene just built (if it has one) becomes the App's input
// source, and stays it through scenes without a bot of their own (the loading
// screen) until another mode's bot takes over. The bots live as long as the App, so
// a bot keeps what it knows across the loads of its own scene, and two Apps in one
// process never share one.
#include <memory>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/App.h"

namespace islehaul {
namespace truck {
class TruckBot;
}
namespace bee {
class BeeBot;
}
namespace ant {
class AntBot;
}
namespace sheep {
class SheepBot;
}

class BotPlayer : public engine::EngineSystem {
 public:
  BotPlayer();
  ~BotPlayer() override;

  void AfterSceneLoad() override;

  // Off: scenes loaded from now on get no bot; the one attached last still plays (and
  // lets go of the screen outside its own scene).
  void SetAttaching(bool on) { attaching_ = on; }
  bool IsAttaching() const { return attaching_; }

  // The bot that plays `scene`, made on first use; null for a scene no bot plays.
  engine::InputSource* BotFor(std::string_view scene);

 private:
  bool attaching_ = true;
  std::unique_ptr<truck::TruckBot> truck_;
  std::unique_ptr<bee::BeeBot> bee_;
  std::unique_ptr<ant::AntBot> ant_;
  std::unique_ptr<sheep::SheepBot> sheep_;
};

// Lets every mode the App loads from now on play itself; returns the player.
BotPlayer& AttachBots(engine::App& app);

}  // namespace islehaul
