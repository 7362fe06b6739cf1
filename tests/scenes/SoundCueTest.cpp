// What each mode asks to be heard while its bot plays it headless: the cues join the
// game's play events, the buttons and the flock, and no run opens a device for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "game/core/PlayEvents.h"
#include "game/modes/sheep/AnimalUnit.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/truck/RockResHolder.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"
#include "scenes/BotTouch.h"
#include "scenes/sheep/SheepSceneState.h"
#include "scenes/sound/GameSounds.h"
#include "tests/scenes/SceneTest.h"

namespace {

using engine::Audio;
namespace sound = islehaul::sound;

// A finger the test lifts and presses through the pointer, as a player's.
struct Finger : engine::InputSource {
  islehaul::BotTouch touch;
  // A test taps on `touch` between frames; the app picks the press up here when it samples its
  // input.
  void Sample(engine::InputFrame& frame) override { touch.Sample(frame); }
};

// Checks which sounds were asked for, not what was heard, so no audio device is needed. Each test
// starts with an empty data folder, cleared audio counts and the bot switched on; a test that acts
// for itself switches the bot off before it loads a scene.
class SoundCues : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal below clears what an earlier process with the same id may have left.
    dataDir = std::filesystem::temp_directory_path() / ("islehaul-cues-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::DataFolder::SetOverride(dataDir);
    Audio::ResetForTests();
    // Set for each test because the launch options are shared: a test that turned the bot off
    // would otherwise leave it off for the next one.
    islehaul::Launch().bot = true;
  }
  void TearDown() override {
    // The scene goes down first, while the override still stands, so anything it wrote on the way
    // out would land in the temporary folder, which is removed last.
    SceneTest::TearDown();
    Audio::ResetForTests();
    engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dataDir);
  }
  int Asked(std::string_view name) const { return Audio::CountRequests(name); }
  std::filesystem::path dataDir;
};

TEST_F(SoundCues, TheTruckGameSoundsItsLoadFromTreeToCoins) {
  ASSERT_TRUE(app->LoadScene("LoadingScene"));
  Run(2.5f);
  EXPECT_EQ(Audio::GetMusic(), sound::kMusicTruck) << "the truck game's loop after the loading screen";
  Run(150.0f);
  for (std::string_view name : {sound::kHitTree, sound::kNodeBreak, sound::kPickUp, sound::kLoad, sound::kSale,
                                sound::kTileBought, sound::kTutorialStep, sound::kTap})
    EXPECT_GT(Asked(name), 0) << name;
  EXPECT_GE(Asked(sound::kLoad), Asked(sound::kSale)) << "every sale is of pieces loaded before";
  EXPECT_FALSE(Audio::HasOutput()) << "headless: nothing was opened to hear it";
}

// A button clicks; a buy that cannot be paid answers with the refusal instead, and
// one that can with the upgrade.
TEST_F(SoundCues, ATapClicksAndABuyIsAnsweredByItsOutcome) {
  // With the bot on, its own taps would be counted along with the finger's and the exact counts
  // below would not hold.
  islehaul::Launch().bot = false;
  Finger finger;
  app->SetInputSource(&finger);
  ASSERT_TRUE(app->LoadScene("WoodCollect"));
  Run(0.5f);
  auto tap = [&](const char* path) {
    const bool aimed = finger.touch.TapObject(path);
    // Run stops at a point on the clock, so the current time is added; the tap needs these frames
    // to be pressed and released before its sound is counted.
    Run(engine::Time::GetUnscaledTime() + 0.1f);
    return aimed;
  };
  Currency* coin = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Coin);
  // An empty purse makes the first buy fail; the 100000 set later makes the same button succeed.
  coin->SetAmount(0);
  ASSERT_TRUE(tap("Canvas/ShopButton"));
  EXPECT_EQ(Asked(sound::kTap), 1);
  Run(engine::Time::GetUnscaledTime() + 0.5f);
  const char* buy = "Canvas/ShopPanel/SpeedRow/BuyButton";
  ASSERT_TRUE(tap(buy));
  EXPECT_EQ(Asked(sound::kRefused), 1);
  EXPECT_EQ(Asked(sound::kTap), 1) << "the refusal stands in for the click";
  Run(engine::Time::GetUnscaledTime() + 0.5f);
  coin->SetAmount(100000);
  ASSERT_TRUE(tap(buy));
  // Three taps in all, each answered by one sound: the shop button by a click, the first buy by a
  // refusal, the second by the upgrade.
  EXPECT_EQ(Asked(sound::kUpgrade), 1);
  EXPECT_EQ(Asked(sound::kTap), 1);
  EXPECT_EQ(Asked(sound::kRefused), 1);
}

// The bot's tools never reach rock in a short run; a blow on a rock is told the same way.
TEST_F(SoundCues, ABlowOnARockSoundsLikeStone) {
  islehaul::Launch().bot = false;
  ASSERT_TRUE(app->LoadScene("WoodCollect"));
  Run(0.5f);
  RockResHolder* rock = engine::FindComponent<RockResHolder>(true);
  ASSERT_NE(rock, nullptr);
  // The event is raised by hand with the rock as its source. The same event serves trees and
  // rocks, so the source has to decide the sound, and the tree's count must stay at 0.
  PlayEvents::Raise(PlayEvent::NodeHit, rock);
  EXPECT_EQ(Asked(sound::kHitRock), 1);
  EXPECT_EQ(Asked(sound::kHitTree), 0);
}

TEST_F(SoundCues, TheBeeColonySoundsItsBeesAndTheirQueen) {
  ASSERT_TRUE(app->LoadScene("BeeColony"));
  Run(600.0f);
  EXPECT_EQ(Audio::GetMusic(), sound::kMusicBee);
  for (std::string_view name : {sound::kBeesSent, sound::kBeesBack, sound::kTutorialStep, sound::kEggHatch,
                                sound::kSale, sound::kUpgrade, sound::kTileBought})
    EXPECT_GT(Asked(name), 0) << name;
}

TEST_F(SoundCues, TheAntColonySoundsEachDeposit) {
  ASSERT_TRUE(app->LoadScene("AntColony"));
  Run(60.0f);
  EXPECT_EQ(Audio::GetMusic(), sound::kMusicAnt);
  EXPECT_GT(Asked(sound::kAntDeposit), 5);
  EXPECT_GT(Asked(sound::kUpgrade), 0) << "the bot buys ants and store room";
}

TEST_F(SoundCues, SheepHerdingSoundsTheFlockAndTheEndOfALevel) {
  // The win count is static and may hold wins from an earlier test, while the audio counts start
  // afresh. Both must start from zero for the comparison after the run to hold.
  islehaul::sheep::SheepSceneState::levelsWon = 0;
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  Run(600.0f);
  EXPECT_EQ(Audio::GetMusic(), sound::kMusicSheep);
  EXPECT_GT(Asked(sound::kSheep), 1) << "a bleat as the flock sets off, and more on the way";
  for (std::string_view name : {sound::kMultiplier, sound::kGateOpen, sound::kPredator})
    EXPECT_GT(Asked(name), 0) << name;
  // Exactly one cue for each level won; the next check keeps 0 equal to 0 from passing.
  EXPECT_EQ(Asked(sound::kLevelWon), islehaul::sheep::SheepSceneState::levelsWon);
  EXPECT_GT(Asked(sound::kLevelWon), 0);
}

// A flock lost to the last sheep: the loss is heard once.
TEST_F(SoundCues, ALostFlockIsHeardOnce) {
  ASSERT_TRUE(app->LoadScene("SheepHerding"));
  float t = 0.0f;
  // The manager is tested for null first because it may not exist in the early frames. The bot
  // starts the run, and the wait gives up after 30 seconds.
  while (!(AnimalUnitManager::Instance() && AnimalUnitManager::Instance()->StartedRunning) && t < 30.0f)
    app->Frame(1.0f / 60.0f), t += 1.0f / 60.0f;
  ASSERT_TRUE(AnimalUnitManager::Instance()->StartedRunning);
  // Walks a copy of the flock, so changes to the manager's list cannot upset the loop.
  for (const auto& sheep : std::vector(AnimalUnitManager::Instance()->animalUnits))
    if (sheep) engine::Destroy(sheep->GetSceneObject());
  app->Frame(1.0f / 60.0f);
  app->Frame(1.0f / 60.0f);
  // Two frames have passed since the flock was destroyed, so a cue asked for again on a later
  // frame would show up here as 2.
  EXPECT_EQ(Asked(sound::kLevelLost), 1);
  EXPECT_EQ(Asked(sound::kLevelWon), 0);
}

}  // namespace
