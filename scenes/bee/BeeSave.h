#pragma once
// The bee colony's progress, kept in "BeeSave.json" in the data folder: the wallet
// (coins, seeds, pollen, rock, metal), the levels bought in each shop (by the shop's
// name), the land bought (as the truck save keeps it), and the egg boxes that have
// hatched their worker queen and the nets whose bees the queen has freed (by name),
// with the number of bees she leads. Each part is found by name, so that shops,
// boxes and counts added later find their own entries and old files still load. The
// tutorial step is the key-value store's "TutorialIndex", kept there as before.
// Read when the scene starts and put in on its first frame (once the shops, the
// queen and the boxes have set themselves up), written when the game pauses (also on the way to
// another mode) or quits, kept like the truck save (SaveKeeper).
//
//   {"wallet":{"coin":120,"metal":0,"pollen":3,"rock":1,"seed":2},
//    "shops":{"CapacityShop":2,"RadiusShop":1,"SpeedShop":0},
//    "land":{"currentTier":0,"landDatas":[{"UnlockedLand":[true,false],"currentPrice":40}],
//            "landIncrementCount":1},
//    "hatched":["EggBox1","TileEggBox0"],"bees":11,"netsUsed":["SpiderNet"]}
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SaveKeeper.h"
#include "game/land/LandManager.h"

namespace islehaul::bee {

class BeeSave : public engine::ComponentOf<BeeSave> {
 public:
  static constexpr const char* kFileName = "BeeSave.json";
  static constexpr int kMaxCount = 1'000'000'000;

  struct Record {
    std::map<std::string, int> wallet;  // "coin", "seed", "pollen", "rock", "metal"
    std::map<std::string, int> shops;   // levels bought, by shop name
    bool hasLand = false;
    int currentTier = 0;
    std::vector<LandManager::LandTier::LandData> landDatas;
    int landIncrementCount = 0;
    std::vector<std::string> hatched;   // egg boxes, in the order they hatched
    int bees = -1;                      // the queen's bees; -1: as the scene starts
    std::vector<std::string> netsUsed;  // nets whose bees were freed
  };

  // The file text and its reading: every key, type and range checked, and against
  // the live scene where it exists (shops' level counts, the land's tiers, the egg
  // boxes); false with a one-line reason, never throws.
  static std::string ToText(const Record& record);
  static bool ReadText(std::string_view text, Record& out, std::string& whyNot);

  Record Gather() const;
  void Apply(const Record& record);
  bool Save();

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

 private:
  std::optional<SaveKeeper> keeper_;  // made at creation (a copy makes its own)
  Record loaded_;
  bool hasLoaded_ = false;
  bool applied_ = false;
  std::vector<std::string> hatched_;  // as loaded; the boxes gone since are added
  std::vector<std::string> netsUsed_;
  std::vector<std::string> boxesAtStart_;
  std::vector<std::string> netsAtStart_;
};

}  // namespace islehaul::bee
