#pragma once
// The sounds of one scene: starts the mode's music and turns what happens in play
// (the game's play events, button taps, the truck shop's purchases, the flock setting
// off) into effects. One per scene, added by the scene list after the scene is built,
// so no game class needs to know about sound.
#include <cstdint>
#include <random>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/PlayEvents.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace islehaul::sound {

class SoundCues : public engine::ComponentOf<SoundCues> {
 public:
  std::string music;         // the loop this scene plays; empty leaves the music as it is
  bool flockBleats = false;  // sheep bleat now and then while the flock runs

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void OnPlayEvent(PlayEvent event, const engine::Component* who);
  void OnAnyClick(engine::Button& button);
  void OnRefusedPress(engine::Button& button);
  void OnUpgradeBought(int increment);
  void OnFlockStarts();
  // Plays an effect; purchases and refusals also stand in for the tap sound of the
  // click that caused them.
  void Play(std::string_view name, bool answersTap = false);

  int64_t answeredFrame_ = -1;  // the frame in which a purchase or a refusal was heard
  double nextBleat_ = 0.0;
  std::minstd_rand bleatTimes_{20240611u};  // its own draws: the game's random sequence stays as it was
};

// Adds the cues that suit the scene (by its name) as a root object of its own.
void AddSoundCues(engine::Scene& scene);

}  // namespace islehaul::sound
