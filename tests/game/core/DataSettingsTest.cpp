/*
 * Checks how DataSettings.json becomes a DataSettings object: the shipped file loads without a log
 * line, each field comes from its own key, and damaged input gives way to SafeValues with a short
 * report. The loading tests keep one order: prepare an asset folder, point the store at it, open a
 * LogCapture, and only then ask for the asset, so that the load falls inside the capture. Edited
 * files are copies under the test's own dataDir, so the shipped assets stay as they are. Currency
 * files take part because the truck unlock costs refer to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "CoreFixture.h"
#include "game/tuning/DataSettings.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyDB.h"
#include "game/wallet/CurrencyIds.h"

using namespace core_test;
using nlohmann::json;

// The level is the index into the table, so level 1 costs 50 and level 2 costs 120. Levels 3 and 9
// lie past the last index, 2, and repeat 120.
TEST(UpgradeCost, GetCostTakesTheLastPriceBeyondTheTable) {
  DataSettings::UpgradeCost c;
  c.cost = {0, 50, 120};
  EXPECT_EQ(c.GetCost(1), 50);
  EXPECT_EQ(c.GetCost(2), 120);
  EXPECT_EQ(c.GetCost(3), 120);
  EXPECT_EQ(c.GetCost(9), 120);
}

// Runs on the shipped assets until a test switches to a changed copy of them.
class Tuning : public CoreTest {
 protected:
  // A copy of the game's assets with DataSettings.json edited by `edit`.
  void UseEditedSettings(const std::function<void(json& data)>& edit) {
    fs::path root = dataDir / "assets";
    // This copy does not overwrite, so it throws if the files are already there. A second call in
    // one test needs the folder removed first.
    fs::copy(GAME_ASSETS_DIR, root, fs::copy_options::recursive);
    json doc = json::parse(ReadAll(root / "DataSettings.json"));
    // The edit sees only the "data" object, so the fields around it stay as shipped.
    edit(doc["data"]);
    WriteAll(root / "DataSettings.json", doc.dump());
    // Resets the store along with the root, so that the next request loads the edited copy.
    UseAssets(root);
  }
};

// Guards the shipped numbers against edits that would load but spoil the game, such as a speed of
// 0 or a first load that cannot lead to a first tile.
TEST_F(Tuning, ShippedAssetLoadsCleanlyWithPlayableValues) {
  engine::LogCapture log;
  DataSettings* d = DataSettings::Instance();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(log.GetLines().empty()) << log.GetLines().front().text;
  EXPECT_GT(d->truckSpeed, 0.0f);
  EXPECT_GT(d->workerMoveSpeed, 0.0f);
  ASSERT_EQ(d->unlockTruckCostItems.size(), 3u);
  EXPECT_EQ(d->unlockTruckCostItems[0].requiredCurrency, CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Wood));
  EXPECT_EQ(d->unlockTruckCostItems[1].requiredCurrency, CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Rock));
  // A first load sells for enough to buy a first tile soon after.
  int firstLoad = d->capacity.baseValue * d->coinPerWood;
  EXPECT_GE(d->initCoin + firstLoad, d->land_tier_1.baseCost);
  // GetCost repeats the last price past the end of a table, so a table that is too short would go
  // unnoticed in play. This check finds it.
  for (const auto* row : {&d->moveSpeed, &d->capacity, &d->workerAmount, &d->tool})
    EXPECT_GE(static_cast<int>(row->cost.size()), row->maxLevel) << "a price for every level";
}

// Loads the file of distinct values and compares each number with the one expected for its field.
// As no two fields share a value, a loader that mixes up two keys fails here.
TEST_F(Tuning, EveryFieldIsReadFromTheFile) {
  UseDistinctSettings();
  engine::LogCapture log;
  const DataSettings* loaded = DataSettings::Instance();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(log.GetLines().empty()) << log.GetLines().front().text;
  const DataSettings& d = *loaded;
  // Holds the values a field has when nothing is read into it.
  const DataSettings defaults;
  const DataSettings& safe = DataSettings::SafeValues();
  // Reading each field as a double lets whole and fractional fields share one table. The fractions
  // used, such as 9.25 and 31.25, are exact in binary, so comparing with == is sound.
  struct Value {
    const char* name;
    std::function<double(const DataSettings&)> of;
    double expected;
  };
  // These helpers build a reader from two member pointers: the first picks the record, the second
  // the field inside it. The inner lambda copies both pointers because it outlives the call that
  // made it.
  auto land = [](DataSettings::LandCost DataSettings::*tier, int DataSettings::LandCost::*field) {
    return [=](const DataSettings& s) { return static_cast<double>(s.*tier.*field); };
  };
  // A template because the fields of Res need not share one type. The field pointer belongs to Res
  // yet is applied to a WoodRes, so that type must be Res or derive from it. The stone record is
  // read the same way.
  auto res = []<class F>(DataSettings::WoodRes DataSettings::*level, F DataSettings::Res::*field) {
    return [=](const DataSettings& s) { return static_cast<double>(s.*level.*field); };
  };
  auto upgrade = [](DataSettings::UpgradeCost DataSettings::*row, int DataSettings::UpgradeCost::*field) {
    return [=](const DataSettings& s) { return static_cast<double>(s.*row.*field); };
  };
  using D = DataSettings;
  using L = DataSettings::LandCost;
  using R = DataSettings::Res;
  using U = DataSettings::UpgradeCost;
  // A new numeric field needs a row here and a value in DistinctSettings.json that differs from
  // its default, its safe value and all the other rows.
  const Value values[] = {
      {"truckSpeed", [](const D& s) { return s.truckSpeed; }, 9.25},
      {"truckRadius", [](const D& s) { return s.truckRadius; }, 6.5},
      {"baseWorkerDamage", [](const D& s) { return s.baseWorkerDamage; }, 23},
      {"workerMoveSpeed", [](const D& s) { return s.workerMoveSpeed; }, 3.75},
      {"initCoin", [](const D& s) { return s.initCoin; }, 41},
      {"initWood", [](const D& s) { return s.initWood; }, 2},
      {"coinPerWood", [](const D& s) { return s.coinPerWood; }, 6},
      {"initRock", [](const D& s) { return s.initRock; }, 3},
      {"coinPerRock", [](const D& s) { return s.coinPerRock; }, 11},
      {"land_tier_1.baseCost", land(&D::land_tier_1, &L::baseCost), 37},
      {"land_tier_1.tier", land(&D::land_tier_1, &L::tier), 51},
      {"land_tier_1.costIncrement", land(&D::land_tier_1, &L::costIncrement), 12},
      {"land_tier_2.baseCost", land(&D::land_tier_2, &L::baseCost), 134},
      {"land_tier_2.tier", land(&D::land_tier_2, &L::tier), 52},
      {"land_tier_2.costIncrement", land(&D::land_tier_2, &L::costIncrement), 31},
      {"land_tier_3.baseCost", land(&D::land_tier_3, &L::baseCost), 310},
      {"land_tier_3.tier", land(&D::land_tier_3, &L::tier), 53},
      {"land_tier_3.costIncrement", land(&D::land_tier_3, &L::costIncrement), 64},
      {"land_tier_4.baseCost", land(&D::land_tier_4, &L::baseCost), 720},
      {"land_tier_4.tier", land(&D::land_tier_4, &L::tier), 54},
      {"land_tier_4.costIncrement", land(&D::land_tier_4, &L::costIncrement), 125},
      {"land_tier_5.baseCost", land(&D::land_tier_5, &L::baseCost), 1530},
      {"land_tier_5.tier", land(&D::land_tier_5, &L::tier), 55},
      {"land_tier_5.costIncrement", land(&D::land_tier_5, &L::costIncrement), 255},
      {"woodRes_lvl_1.maxHp", res(&D::woodRes_lvl_1, &R::maxHp), 61},
      {"woodRes_lvl_1.dropAmount", res(&D::woodRes_lvl_1, &R::dropAmount), 13},
      {"woodRes_lvl_1.respawnTime", res(&D::woodRes_lvl_1, &R::respawnTime), 21.5},
      {"woodRes_lvl_2.maxHp", res(&D::woodRes_lvl_2, &R::maxHp), 126},
      {"woodRes_lvl_2.dropAmount", res(&D::woodRes_lvl_2, &R::dropAmount), 9},
      {"woodRes_lvl_2.respawnTime", res(&D::woodRes_lvl_2, &R::respawnTime), 31.25},
      {"stoneRes_lvl_1.maxHp", res(&D::stoneRes_lvl_1, &R::maxHp), 205},
      {"stoneRes_lvl_1.dropAmount", res(&D::stoneRes_lvl_1, &R::dropAmount), 8},
      {"stoneRes_lvl_1.respawnTime", res(&D::stoneRes_lvl_1, &R::respawnTime), 41.75},
      {"moveSpeed.maxLevel", upgrade(&D::moveSpeed, &U::maxLevel), 4},
      {"moveSpeed.baseValue", upgrade(&D::moveSpeed, &U::baseValue), 101},
      {"moveSpeed.valueIncrement", upgrade(&D::moveSpeed, &U::valueIncrement), 16},
      {"capacity.maxLevel", upgrade(&D::capacity, &U::maxLevel), 7},
      {"capacity.baseValue", upgrade(&D::capacity, &U::baseValue), 10},
      {"capacity.valueIncrement", upgrade(&D::capacity, &U::valueIncrement), 5},
      {"workerAmount.maxLevel", upgrade(&D::workerAmount, &U::maxLevel), 15},
      {"workerAmount.baseValue", upgrade(&D::workerAmount, &U::baseValue), 17},
      {"workerAmount.valueIncrement", upgrade(&D::workerAmount, &U::valueIncrement), 18},
      {"tool.maxLevel", upgrade(&D::tool, &U::maxLevel), 19},
      {"tool.baseValue", upgrade(&D::tool, &U::baseValue), 26},
      {"tool.valueIncrement", upgrade(&D::tool, &U::valueIncrement), 27},
  };
  // Collects the expected values across all rows. insert reports false for a value already
  // present, so two fields sharing a number fail the test.
  std::set<double> seen;
  for (const Value& v : values) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(v.of(d), v.expected);
    // The file itself: a value that is also the default or the safe value would
    // pass with the field not read at all.
    EXPECT_NE(v.expected, v.of(defaults));
    EXPECT_NE(v.expected, v.of(safe));
    EXPECT_TRUE(seen.insert(v.expected).second) << "a value of its own";
  }
  // The price tables are compared whole, as they are not single numbers. The worker and tool rows
  // have 3 prices for 15 and 19 levels and still load without a log line, so a short table is
  // accepted at load.
  EXPECT_EQ(d.moveSpeed.cost, (std::vector<int>{0, 42, 93, 185}));
  EXPECT_EQ(d.capacity.cost, (std::vector<int>{0, 33, 71, 152, 303, 601, 998}));
  EXPECT_EQ(d.workerAmount.cost, (std::vector<int>{0, 57, 121}));
  EXPECT_EQ(d.tool.cost, (std::vector<int>{0, 155, 410}));
  // Two entries with rock first, where the shipped list has three with wood first, so a list not
  // taken from this file would show.
  ASSERT_EQ(d.unlockTruckCostItems.size(), 2u);
  EXPECT_EQ(d.unlockTruckCostItems[0].requiredCurrency, CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Rock));
  EXPECT_EQ(d.unlockTruckCostItems[0].requiredAmount, 28);
  EXPECT_EQ(d.unlockTruckCostItems[1].requiredCurrency, CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Wood));
  EXPECT_EQ(d.unlockTruckCostItems[1].requiredAmount, 29);
}

// Each case damages one spot of the shipped file. The asset must still load, log exactly one line
// naming the file and the field, and hold the safe value there.
TEST_F(Tuning, BadFieldsGetOneLineNamingFileAndFieldAndASafeValue) {
  const DataSettings& safe = DataSettings::SafeValues();
  // The field text includes the quotes, so 'capacity' cannot match a line about
  // 'capacity.maxLevel'. A list entry with an unknown currency has no safe value to take: it is
  // dropped, and the shipped three entries become two.
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* field;
    std::function<bool(const DataSettings&)> safeUsed;
  } cases[] = {
      {"missing", [](json& d) { d.erase("truckSpeed"); }, "'truckSpeed' is missing",
       [&](const DataSettings& s) { return s.truckSpeed == safe.truckSpeed; }},
      {"mistyped", [](json& d) { d["initCoin"] = "ten"; }, "'initCoin'",
       [&](const DataSettings& s) { return s.initCoin == safe.initCoin; }},
      {"fractional whole number", [](json& d) { d["coinPerWood"] = 2.5; }, "'coinPerWood'",
       [&](const DataSettings& s) { return s.coinPerWood == safe.coinPerWood; }},
      {"negative", [](json& d) { d["land_tier_3"]["baseCost"] = -4; }, "'land_tier_3.baseCost'",
       [&](const DataSettings& s) { return s.land_tier_3.baseCost == safe.land_tier_3.baseCost; }},
      {"empty price table", [](json& d) { d["tool"]["cost"] = json::array(); }, "'tool.cost'",
       [&](const DataSettings& s) { return s.tool.cost == safe.tool.cost; }},
      {"level 0", [](json& d) { d["capacity"]["maxLevel"] = 0; }, "'capacity.maxLevel'",
       [&](const DataSettings& s) { return s.capacity.maxLevel == safe.capacity.maxLevel; }},
      {"record not an object", [](json& d) { d["woodRes_lvl_2"] = 3; }, "'woodRes_lvl_2'",
       [&](const DataSettings& s) { return s.woodRes_lvl_2.maxHp == safe.woodRes_lvl_2.maxHp; }},
      {"unknown currency", [](json& d) { d["unlockTruckCostItems"][1]["requiredCurrency"] = "Currency/Gold"; },
       "'unlockTruckCostItems[1].requiredCurrency'",
       [](const DataSettings& s) { return s.unlockTruckCostItems.size() == 2; }},
      {"out of range", [](json& d) { d["baseWorkerDamage"] = 99999999999; }, "'baseWorkerDamage'",
       [&](const DataSettings& s) { return s.baseWorkerDamage == safe.baseWorkerDamage; }},
      // Values whose sums and products leave a 32-bit whole number in play.
      {"a base value at the edge of an int", [](json& d) { d["tool"]["baseValue"] = 2147483647; }, "'tool.baseValue'",
       [&](const DataSettings& s) { return s.tool.baseValue == safe.tool.baseValue; }},
      {"a price step at the edge of an int", [](json& d) { d["land_tier_2"]["costIncrement"] = 2147483647; },
       "'land_tier_2.costIncrement'",
       [&](const DataSettings& s) { return s.land_tier_2.costIncrement == safe.land_tier_2.costIncrement; }},
      {"more levels than a shop can show", [](json& d) { d["moveSpeed"]["maxLevel"] = 2000000000; },
       "'moveSpeed.maxLevel'", [&](const DataSettings& s) { return s.moveSpeed.maxLevel == safe.moveSpeed.maxLevel; }},
      {"a worker row of thousands of figures", [](json& d) { d["workerAmount"]["maxLevel"] = 65536; },
       "'workerAmount.maxLevel'",
       [&](const DataSettings& s) { return s.workerAmount.maxLevel == safe.workerAmount.maxLevel; }},
      {"a full load paid beyond an int",
       [](json& d) {
         // About 900 steps of 1000000 give a load near 900 million, which still fits an int. Paid
         // at 1000000 coins a piece it comes to about 9 * 10^14, far past 2147483647, so the
         // values have to be judged together.
         d["capacity"]["valueIncrement"] = 1000000;
         d["capacity"]["maxLevel"] = 900;
         d["coinPerRock"] = 1000000;
       },
       "'capacity'",
       [&](const DataSettings& s) {
         // One line is logged, but both sides of the product go back to safe values: the capacity
         // step and the price per rock.
         return s.capacity.valueIncrement == safe.capacity.valueIncrement && s.coinPerRock == safe.coinPerRock;
       }},
      {"a node dropping a million pieces", [](json& d) { d["woodRes_lvl_1"]["dropAmount"] = 1000000; },
       "'woodRes_lvl_1.dropAmount'",
       [&](const DataSettings& s) { return s.woodRes_lvl_1.dropAmount == safe.woodRes_lvl_1.dropAmount; }},
      {"a speed beyond a float", [](json& d) { d["truckSpeed"] = 1e39; }, "'truckSpeed'",
       [&](const DataSettings& s) { return s.truckSpeed == safe.truckSpeed; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Clears the copy left by the previous case, since UseEditedSettings does not overwrite files.
    fs::remove_all(dataDir / "assets");
    UseEditedSettings(k.edit);
    // A new capture for each case, so that the count of one line covers this load alone.
    engine::LogCapture log;
    DataSettings* d = DataSettings::Instance();
    ASSERT_NE(d, nullptr) << "the asset still loads";
    // Exactly one line also shows that the untouched fields raised nothing. Being an ASSERT, it
    // protects the indexing below, and a failure ends the whole test, leaving later cases unrun.
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_NE(log.GetLines()[0].text.find("DataSettings.json"), std::string::npos) << log.GetLines()[0].text;
    EXPECT_NE(log.GetLines()[0].text.find(k.field), std::string::npos) << log.GetLines()[0].text;
    EXPECT_TRUE(k.safeUsed(*d));
  }
}

// The record has at least four fields: maxLevel, baseValue, valueIncrement and cost. Reporting
// each one would give four lines for a single mistake.
TEST_F(Tuning, AMissingRecordIsOneLineNotOnePerField) {
  UseEditedSettings([](json& d) { d.erase("moveSpeed"); });
  engine::LogCapture log;
  DataSettings* d = DataSettings::Instance();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(log.GetLines().size(), 1u);
  EXPECT_EQ(d->moveSpeed.cost, DataSettings::SafeValues().moveSpeed.cost);
}

TEST_F(Tuning, NoSettingsFileAtAllFallsBackToSafeValues) {
  fs::path root = dataDir / "assets";
  fs::copy(GAME_ASSETS_DIR, root, fs::copy_options::recursive);
  // Only the settings are removed, so the one line expected below can come from nothing else in
  // the folder.
  fs::remove(root / "DataSettings.json");
  UseAssets(root);
  engine::LogCapture log;
  const DataSettings& d = DataSettings::InstanceOrSafe();
  // Compares addresses: the caller gets the SafeValues object itself and not an equal copy.
  EXPECT_EQ(&d, &DataSettings::SafeValues());
  EXPECT_EQ(log.GetLines().size(), 1u);
}

TEST_F(Tuning, BadCurrencyFieldIsLoggedAndMadeSafe) {
  fs::path root = dataDir / "assets";
  fs::copy(GAME_ASSETS_DIR, root, fs::copy_options::recursive);
  // The amount of -3 is the only bad field, so the single log line must be about it, and the
  // amount becomes 0.
  WriteAll(root / "Currency/Wood.json",
           R"({"type":"Currency","data":{"id":"wood_currency","amount":-3,"max":8,"initAmount":0,"icon":"wood"}})");
  UseAssets(root);
  engine::LogCapture log;
  Currency* wood = CurrencyDB::Instance()->GetCurrencyByID(currency_ids::Wood);
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->Amount(), 0);
  ASSERT_EQ(log.GetLines().size(), 1u);
  EXPECT_NE(log.GetLines()[0].text.find("Wood.json"), std::string::npos);
  EXPECT_NE(log.GetLines()[0].text.find("'amount'"), std::string::npos);
}

// A number too large for a double cannot be parsed at all, so the whole file is given up. The 1e39
// used for truckSpeed above fits a double but not a float, and there only the field falls back.
TEST_F(Tuning, ANumberBeyondEveryTypeLeavesTheFileUnloadedNotTheGameStopped) {
  fs::path root = dataDir / "assets";
  fs::copy(GAME_ASSETS_DIR, root, fs::copy_options::recursive);
  std::string text = ReadAll(root / "DataSettings.json");
  // Edited as text, because a parsed document could not hold 1e400. The 14 is the length of the
  // searched text, quotes included. The shipped file must spell it exactly so: if find returns
  // npos, replace throws.
  text.replace(text.find("\"initCoin\": 10"), 14, "\"initCoin\": 1e400");
  WriteAll(root / "DataSettings.json", text);
  UseAssets(root);
  engine::LogCapture log;
  EXPECT_EQ(&DataSettings::InstanceOrSafe(), &DataSettings::SafeValues());
  ASSERT_GE(log.GetLines().size(), 1u);
  EXPECT_LE(log.GetLines().size(), 2u) << "the file, and that it is not there";
  EXPECT_NE(log.GetLines()[0].text.find("DataSettings.json"), std::string::npos) << log.GetLines()[0].text;
  EXPECT_NE(log.GetLines()[0].text.find("1e400"), std::string::npos) << log.GetLines()[0].text;
  EXPECT_NE(CurrencyDB::Instance(), nullptr) << "the other assets load as usual";
}

// One bad field gives one short line, and a list of many bad entries a few lines
// and one that counts the rest.
TEST_F(Tuning, BadFieldsCannotFloodTheLog) {
  fs::path root = dataDir / "assets";
  fs::copy(GAME_ASSETS_DIR, root, fs::copy_options::recursive);
  json doc = json::parse(ReadAll(root / "DataSettings.json"));
  doc["data"]["unlockTruckCostItems"] = json::array();
  // Plain numbers stand where records are expected, so each of the 200000 entries is bad.
  for (int i = 0; i < 200000; ++i) doc["data"]["unlockTruckCostItems"].push_back(i);
  // The good entry comes last, so it is kept only if the loader goes through the whole list and
  // does not stop at the errors.
  doc["data"]["unlockTruckCostItems"].push_back({{"requiredCurrency", "Currency/Wood"}, {"requiredAmount", 3}});
  WriteAll(root / "DataSettings.json", doc.dump());
  // The icon name is 5 << 20, or 5242880, letters long. Quoting it in full would break the limit
  // of 1000 characters a line checked below.
  WriteAll(root / "Currency/Wood.json", R"({"type":"Currency","data":{"id":"wood_currency","amount":0,"max":8,)"
                                        R"("initAmount":0,"icon":")" +
                                            std::string(5 << 20, 'w') + "\"}}");
  UseAssets(root);
  engine::LogCapture log;
  DataSettings* d = DataSettings::Instance();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->unlockTruckCostItems.size(), 1u) << "the good entry stays";
  // Eight bad entries are told one by one and one line counts the other 199992, which makes
  // 200000. With a line for the icon that is 10, inside the limit of 12.
  EXPECT_LE(log.GetLines().size(), 12u);
  size_t longest = 0;
  for (const auto& l : log.GetLines()) longest = std::max(longest, l.text.size());
  EXPECT_LT(longest, 1000u);
  // Nothing here asks CurrencyDB for wood. Loading the settings brings in Wood.json through the
  // good entry's reference.
  EXPECT_TRUE(log.Contains("Wood.json")) << "the bad icon is still told";
  EXPECT_TRUE(log.Contains("199992 more like these are not shown")) << log.GetLines().back().text;
}
