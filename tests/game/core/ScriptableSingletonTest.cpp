/*
 * Loads small JSON-backed types through the singleton accessor and checks when the asset is read,
 * when the loaded object is reused and what a type without an asset gives. The asset store is
 * shared by all tests, so the fixture points it at the test assets and resets it before and after
 * each one; otherwise a value written by one test would show up in the next.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "game/core/ScriptableSingleton.h"

namespace {
struct TestTuning : ScriptableSingleton<TestTuning> {
  static constexpr std::string_view kAssetType = "TestTuning";
  int speed = 0;
};
void from_json(const nlohmann::json& j, TestTuning& t) { t.speed = j.at("speed").get<int>(); }

struct Absent : ScriptableSingleton<Absent> {
  static constexpr std::string_view kAssetType = "Absent";
};
void from_json(const nlohmann::json&, Absent&) {}

struct Store : ::testing::Test {
  void SetUp() override {
    engine::AssetStore::SetRoot(std::filesystem::path(TEST_ASSETS_DIR));
    engine::AssetStore::ResetForTests();
  }
  void TearDown() override { engine::AssetStore::ResetForTests(); }
};
}  // namespace

TEST_F(Store, FirstAssetOfTheTypeIsLoadedOnceAndKept) {
  TestTuning* t = TestTuning::Instance();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->speed, 1) << "several assets: the first the store returns (path order)";
  // The written 9 serves as a mark: a second load from the asset would bring back 1.
  t->speed = 9;
  EXPECT_EQ(TestTuning::Instance(), t) << "later accesses return the same asset";
  EXPECT_EQ(TestTuning::Instance()->speed, 9);
}

TEST_F(Store, ResetMakesTheNextAccessLoadAfresh) {
  TestTuning::Instance()->speed = 9;
  engine::AssetStore::ResetForTests();
  EXPECT_EQ(TestTuning::Instance()->speed, 1);
}

TEST_F(Store, NoAssetOfTheTypeGivesNullAndOneLine) {
  engine::LogCapture log;
  EXPECT_EQ(Absent::Instance(), nullptr);
  EXPECT_EQ(log.GetLines().size(), 1u);
  EXPECT_TRUE(log.Contains("Absent"));
}
