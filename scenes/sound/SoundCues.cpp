/*
 * Listens to static event lists and answers each cue with a named effect through engine::Audio.
 * AddSoundCues creates the component and picks its music by scene name; OnCreate registers the
 * sounds and subscribes, and OnFirstActive starts the loop and hooks the shop rows. Handlers go
 * through Play, which can stamp the current frame so that OnAnyClick stays silent in it. OnFrame
 * repeats the sheep's bleat at random intervals while the flock runs.
 */
#include "scenes/sound/SoundCues.h"

#include "engine/audio/Audio.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/progression/UpgradeShopUI.h"
#include "game/truck/ResourceHolder.h"
#include "game/truck/RockResHolder.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/sound/GameSounds.h"

namespace islehaul::sound {
namespace {

// Added to kBleatMin for the wait after the starting bleat: 0.6 + 2.5 = 3.1 seconds.
constexpr float kFirstBleat = 0.6f;
constexpr float kBleatMin = 2.5f, kBleatMax = 6.0f;

// A RockResHolder counts as rock whatever its currency, a ResourceHolder only if it yields Rock.
// Anything else, null included, gives false and so sounds like a tree.
bool IsRock(const engine::Component* who) {
  if (dynamic_cast<const RockResHolder*>(who)) return true;
  const auto* node = dynamic_cast<const ResourceHolder*>(who);
  return node && node->GetCurrencyId() == currency_ids::Rock;
}

// Bees of the player's own queen only: the worker queens' bees would drown everything.
bool IsPlayersQueen(const engine::Component* who) { return dynamic_cast<const PlayerController*>(who) != nullptr; }

}  // namespace

void SoundCues::OnCreate() {
  RegisterGameSounds();
  PlayEvents::onEvent.Add(this, &SoundCues::OnPlayEvent);
  engine::Button::onAnyClick.Add(this, &SoundCues::OnAnyClick);
  engine::Button::onAnyRefusedPress.Add(this, &SoundCues::OnRefusedPress);
  AnimalUnitManager::OnStartRunning.Add(this, &SoundCues::OnFlockStarts);
}

void SoundCues::OnFirstActive() {
  if (!music.empty()) engine::Audio::PlayMusic(music);
  // The truck shop's rows tell their purchases on a list of their own.
  for (UpgradeShopUI* row : engine::FindComponents<UpgradeShopUI>(true))
    row->onBuy.Add(this, &SoundCues::OnUpgradeBought);
}

// The four lists are static and can outlive this component, so a subscription left behind would
// call a destroyed object.
void SoundCues::OnDestroy() {
  PlayEvents::onEvent.RemoveAll(this);
  engine::Button::onAnyClick.RemoveAll(this);
  engine::Button::onAnyRefusedPress.RemoveAll(this);
  AnimalUnitManager::OnStartRunning.RemoveAll(this);
}

void SoundCues::OnFrame() {
  if (!flockBleats) return;
  AnimalUnitManager* flock = AnimalUnitManager::Instance();
  if (!flock || !flock->StartedRunning || flock->IsAllAnimalUnitsDead()) return;
  const double now = engine::Time::GetTimeAsDouble();
  if (now < nextBleat_) return;
  Play(kSheep);
  std::uniform_real_distribution<float> wait(kBleatMin, kBleatMax);
  // Counted from now, not from the missed due time, so a long frame brings one late bleat rather
  // than a burst. A bleat at 20.0 with a draw of 4.0 sets the next for 24.0.
  nextBleat_ = now + wait(bleatTimes_);
}

void SoundCues::Play(std::string_view name, bool answersTap) {
  engine::Audio::PlayEffect(name);
  if (answersTap) answeredFrame_ = engine::Time::GetFrameCount();
}

// An event without a case here makes no sound. Upgrade and Refused pass true because they can come
// from a button press, whose tap sound they replace.
void SoundCues::OnPlayEvent(PlayEvent event, const engine::Component* who) {
  switch (event) {
    case PlayEvent::NodeHit:
      Play(IsRock(who) ? kHitRock : kHitTree);
      break;
    case PlayEvent::NodeBroken:
      Play(kNodeBreak);
      break;
    case PlayEvent::PiecePicked:
      Play(kPickUp);
      break;
    case PlayEvent::PieceLoaded:
      Play(kLoad);
      break;
    case PlayEvent::Sale:
      Play(kSale);
      break;
    case PlayEvent::TileBought:
      Play(kTileBought);
      break;
    case PlayEvent::Upgrade:
      Play(kUpgrade, true);
      break;
    case PlayEvent::Refused:
      Play(kRefused, true);
      break;
    case PlayEvent::TutorialStep:
      Play(kTutorialStep);
      break;
    case PlayEvent::BeeSent:
      if (IsPlayersQueen(who)) Play(kBeesSent);
      break;
    case PlayEvent::BeeBack:
      if (IsPlayersQueen(who)) Play(kBeesBack);
      break;
    case PlayEvent::EggHatched:
      Play(kEggHatch);
      break;
    case PlayEvent::AntDeposit:
      Play(kAntDeposit);
      break;
    case PlayEvent::GateOpened:
      Play(kGateOpen);
      break;
    case PlayEvent::Multiplied:
      Play(kMultiplier);
      break;
    case PlayEvent::PredatorStrike:
      Play(kPredator);
      break;
    case PlayEvent::LevelWon:
      Play(kLevelWon);
      break;
    case PlayEvent::LevelLost:
      Play(kLevelLost);
      break;
  }
}

// This works only when the purchase or refusal is handled before the click is announced, within
// the same frame; in the other order both sounds play.
void SoundCues::OnAnyClick(engine::Button&) {
  // A purchase or a refusal in this click already answered the tap.
  if (answeredFrame_ == engine::Time::GetFrameCount()) return;
  Play(kTap);
}

void SoundCues::OnRefusedPress(engine::Button&) { Play(kRefused, true); }

void SoundCues::OnUpgradeBought(int) { Play(kUpgrade, true); }

// Sounds even where flockBleats is false; that flag governs only the repeats in OnFrame.
void SoundCues::OnFlockStarts() {
  Play(kSheep);
  nextBleat_ = engine::Time::GetTimeAsDouble() + kFirstBleat + kBleatMin;
}

// The fields are filled in after AddComponent, so OnCreate must not rely on them; music has to be
// set before OnFirstActive reads it. A scene with another name still gets its effects.
void AddSoundCues(engine::Scene& scene) {
  engine::SceneObject& o = engine::SceneObject::Create("Sound", &scene);
  auto& cues = o.AddComponent<SoundCues>();
  const std::string& name = scene.GetName();
  if (name == "WoodCollect") {
    cues.music = std::string(kMusicTruck);
  } else if (name == "BeeColony") {
    cues.music = std::string(kMusicBee);
  } else if (name == "AntColony") {
    cues.music = std::string(kMusicAnt);
  } else if (name == "SheepHerding") {
    cues.music = std::string(kMusicSheep);
    cues.flockBleats = true;
  }
  // The loading screen and the rest keep whatever plays: the next mode's loop takes over.
}

}  // namespace islehaul::sound
