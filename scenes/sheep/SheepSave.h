#pragma once
// The herding mode's progress, kept in "SheepSave.json" in the data folder: the
// level to play (counted from 1, within the level list) and the gold earned. Read when the scene is
// built, before the level is made; written when the game pauses or quits and when
// the scene goes (a next level, a restart, another mode), kept like the truck save
// (SaveKeeper). Each level starts with the scene's own wood, so nothing else is kept.
//
//   {"coins":1940,"level":3}
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/core/SaveKeeper.h"
#include "game/wallet/CurrencyIds.h"

namespace islehaul::sheep {

class SheepSave : public engine::ComponentOf<SheepSave> {
 public:
  static constexpr const char* kFileName = "SheepSave.json";
  static constexpr int kMaxLevel = 10'000;  // without a level list to check against
  static constexpr const char* kGoldId = currency_ids::Coin;

  struct Record {
    int level = 1;
    int coins = -1;  // the gold; -1: as the scene starts
  };

  // The file text and its reading: checked against the level list where there is
  // one; false with a one-line reason, never throws.
  static std::string ToText(const Record& record);
  static bool ReadText(std::string_view text, Record& out, std::string& whyNot);

  static Record Gather();
  static void Apply(const Record& record);
  bool Save();

 protected:
  void OnCreate() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;
  void OnDestroy() override;

 private:
  std::optional<SaveKeeper> keeper_;  // made at creation (a copy makes its own)
  Record loaded_;
};

}  // namespace islehaul::sheep
