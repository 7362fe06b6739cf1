/*
 * Moves the level and the gold between the live game objects and a small JSON text, with
 * SaveKeeper handling the file. At creation the text is read into loaded_ and then applied; on
 * pause, quit and destruction the live values are gathered, checked and written.
 */
#include "scenes/sheep/SheepSave.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "game/core/SaveFields.h"
#include "game/modes/sheep/LevelData.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"

namespace islehaul::sheep {

namespace {
Currency* Gold() {
  const CurrencyDB* db = CurrencyDB::Instance();
  return db ? db->GetCurrencyByID(SheepSave::kGoldId) : nullptr;
}
}  // namespace

std::string SheepSave::ToText(const Record& r) {
  nlohmann::json j = {{"level", r.level}};
  // Without a known amount the key is left out; reading then yields -1 again, and Apply leaves the
  // gold alone.
  if (r.coins >= 0) j["coins"] = r.coins;
  return j.dump();
}

// Fills a local record first, so a bad field leaves `out` as it was. With a list of 12 levels,
// level 13 is refused.
bool SheepSave::ReadText(std::string_view text, Record& out, std::string& whyNot) {
  nlohmann::json j;
  if (!SaveFields::ParseObject(text, j, whyNot)) return false;
  const LevelData* levels = LevelData::Instance();
  const int last = levels && levels->LevelCount() > 0 ? levels->LevelCount() : kMaxLevel;
  Record r;
  try {
    r.level = SaveFields::NeedInt(j, "level", "", 1, last);
    const Currency* gold = Gold();
    if (j.contains("coins")) r.coins = SaveFields::NeedInt(j, "coins", "", 0, gold ? gold->Max() : 1'000'000'000);
  } catch (const SaveFields::Error& e) {
    whyNot = e.what();
    return false;
  }
  out = r;
  return true;
}

SheepSave::Record SheepSave::Gather() {
  Record r;
  if (const LevelData* levels = LevelData::Instance()) r.level = levels->currentLevel;
  if (const Currency* gold = Gold()) r.coins = gold->Amount();
  return r;
}

void SheepSave::Apply(const Record& r) {
  if (LevelData* levels = LevelData::Instance()) levels->currentLevel = r.level;
  // The gold is the mode's own, as the bee colony's coins are.
  if (Currency* gold = Gold(); gold && r.coins >= 0) gold->SetAmount(r.coins);
}

void SheepSave::OnCreate() {
  // The reader only parks the record in loaded_; the game changes after Load reports success.
  keeper_.emplace(kFileName, "herding save",
                  [this](std::string_view text, std::string& why) { return ReadText(text, loaded_, why); });
  keeper_->CheckFolder();
  const SaveKeeper::Outcome outcome = keeper_->Load();
  if (outcome == SaveKeeper::Outcome::Loaded || outcome == SaveKeeper::Outcome::Restored) {
    Apply(loaded_);
    engine::Log::Infof("The herding save is loaded: level {}, {} gold", loaded_.level, loaded_.coins);
  }
}

bool SheepSave::Save() {
  // The keeper is empty until OnCreate has run.
  if (!keeper_ || !keeper_->IsSavingEnabled()) return false;
  const Record now = Gather();
  // Saved level numbers are ones the level list holds.
  if (const LevelData* levels = LevelData::Instance())
    if (now.level < 1 || now.level > levels->LevelCount()) return false;
  if (!keeper_->Write(ToText(now))) return false;
  engine::Log::Info("The herding game is saved");
  return true;
}

void SheepSave::OnAppPause(bool paused) {
  if (paused) Save();
}

void SheepSave::OnAppQuit() { Save(); }

// A next level or a restart leaves the scene without a pause.
void SheepSave::OnDestroy() { Save(); }

}  // namespace islehaul::sheep
