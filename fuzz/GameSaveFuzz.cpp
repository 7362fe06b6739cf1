// The truck game's save loader, fed any file as SaveData.json in the real truck
// scene, with a good backup beside it. What must hold for every input:
// - nothing crashes, throws or trips a sanitizer;
// - a file that is not loaded is kept (moved aside with its bytes), the backup is
//   loaded instead, and the backup is not replaced by anything that failed to load;
// - a file that loads gives a game the player could have reached (the soak's rules
//   of play hold: amounts within 0..max, workers equal to the worker level, values
//   that the levels give, bought counts within their lists);
// - a file that loads becomes the backup at the next save, and what that save
//   writes loads again to the same state (the same text when saved once more).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "game/bootstrap/GameSave.h"
#include "scenes/Scenes.h"
#include "soak/Invariants.h"

namespace {

using fuzz::Check;
using fuzz::fs::path;

struct Game {
  path dir;
  std::unique_ptr<engine::App> app;
  std::string freshSave;  // what a fresh game writes
  bool playedOn = false;  // a save was put on top of the scene since it was built
};

Game& TheGame() {
  static Game* game = [] {
    auto* g = new Game;
    g->dir = fuzz::ScratchFolder("save");
    engine::Log::SetPrinting(false);
    engine::DataFolder::SetOverride(g->dir);
    engine::KeyValueStore::ResetForTests(g->dir / "prefs.json");
    islehaul::RegisterScenes();
    g->app = std::make_unique<engine::App>();
    g->app->LoadScene("WoodCollect");
    for (int i = 0; i < 30; ++i) g->app->Frame(1.0f / 60.0f);  // past the delayed load (0.15 s)
    GameSave::Instance()->Save();
    g->freshSave = fuzz::ReadAll(GameSave::SavePath());
    Check(!g->freshSave.empty(), "a fresh game writes no save");
    return g;
  }();
  return *game;
}

// Builds the scene again: a load puts its save on top of what the scene holds (bought
// land stays bought), so after a save that loaded the next input needs a fresh scene.
void Rebuild(Game& g) {
  g.app->LoadScene("WoodCollect");
  for (int i = 0; i < 30; ++i) g.app->Frame(1.0f / 60.0f);  // past the delayed load (0.15 s)
  g.playedOn = false;
}

// Loads what is on disk, then lets a frame end (deferred destroys of replaced workers).
void Load(Game& g) {
  GameSave::Instance()->Load();
  g.app->Frame(1.0f / 60.0f);
}

std::string SaveNow() {
  GameSave::Instance()->Save();
  return fuzz::ReadAll(GameSave::SavePath());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game& g = TheGame();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const path save = GameSave::SavePath(), backup = GameSave::BackupPath();

  // The input is measured against the state of the good save loaded into the same
  // scene, which is also what a load of the backup gives: the fresh save as the file,
  // then as the backup.
  fuzz::EmptyFolder(g.dir);
  engine::KeyValueStore::SetInt(GameSave::kSaveKey, 1);
  engine::KeyValueStore::Save();
  fuzz::WriteAll(save, g.freshSave);
  if (g.playedOn) Rebuild(g);
  Load(g);
  const std::string good = SaveNow();
  Check(fuzz::ReadAll(backup) == g.freshSave, "the save that loaded is not the backup after the next save");

  fuzz::WriteAll(save, input);
  Load(g);
  std::error_code ec;
  const bool loaded = fuzz::fs::exists(save, ec) && fuzz::ReadAll(save) == input;
  if (!loaded) {
    Check(!fuzz::fs::exists(save, ec), "a save that was not loaded is still in place, changed");
    Check(fuzz::SomeFileHolds(g.dir, input), "a save that was not loaded is not kept");
    Check(fuzz::ReadAll(backup) == g.freshSave, "the backup changed while a damaged save was read");
    const std::string after = SaveNow();
    Check(after == good, "the game did not go on with the backup: it saves\n" + after + "\nnot\n" + good);
    Check(fuzz::ReadAll(backup) == g.freshSave, "a save after a damaged file replaced the backup");
    return 0;
  }

  g.playedOn = true;
  // What loaded is a game the player could have reached: the rules of play hold.
  islehaul::soak::Invariants rules;
  std::string broken;
  for (const std::string& rule : rules.Check()) broken += "\n  " + rule;
  Check(broken.empty(), "a save that loads gives a game that breaks the rules of play:" + broken);

  const std::string first = SaveNow();
  Check(fuzz::ReadAll(backup) == input, "the save that loaded is not the backup after the next save");
  Load(g);
  Check(fuzz::fs::exists(save, ec) && fuzz::ReadAll(save) == first,
        "what the game saved does not load again:\n" + first);
  const std::string second = SaveNow();
  Check(second == first,
        "a loaded save, saved again, does not load to the same state:\n" + first + "\nthen\n" + second);
  return 0;
}
