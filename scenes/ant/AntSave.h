#pragma once
// The ant colony's progress, kept in "AntSave.json" in the data folder: the food in
// the store and the store's size, the number of workers, and each store button's
// price (and the capacity step) by the button's name, so that buttons added later
// find their own entries. Read when the scene starts, written when the game pauses
// (also on the way to another mode) or quits, kept like the truck save (SaveKeeper).
//
//   {"food":{"amount":12,"max":30},"workers":5,
//    "stores":{"BuyCapacity":{"price":22,"step":15},"BuyWorker":{"price":33}}}
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/core/SaveKeeper.h"

class Currency;

namespace islehaul::ant {

class AntSave : public engine::ComponentOf<AntSave> {
 public:
  static constexpr const char* kFileName = "AntSave.json";
  // Far above what play reaches, far below the edge of a 32-bit whole number.
  static constexpr int kMaxAmount = 1'000'000'000;
  static constexpr int kMaxWorkers = 500;  // each is an agent on the ground

  struct Store {
    int price = 0;
    int step = -1;  // the capacity store's next step; -1 where a store has none
  };
  struct Record {
    int food = 0;
    int foodMax = 1;
    int workers = 0;
    std::map<std::string, Store> stores;  // by the button's object name
  };

  Currency* food = nullptr;  // the store's currency

  // The file text (keys sorted, no white space) and its reading: every key, type and
  // range checked; false with a one-line reason, never throws.
  static std::string ToText(const Record& record);
  static bool ReadText(std::string_view text, Record& out, std::string& whyNot);

  // What the live scene holds now, and putting a record into it.
  Record Gather() const;
  void Apply(const Record& record);
  // Gathers and writes; false when not written.
  bool Save();

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

 private:
  std::optional<SaveKeeper> keeper_;  // made at creation (a copy makes its own)
  Record loaded_;
  bool hasLoaded_ = false;
  bool applied_ = false;
};

}  // namespace islehaul::ant
