/*
 * Checks that a struct listed in ENGINE_JSON_RECORD goes to JSON text and back, including a vector
 * of other records, and that reading copes with absent, unknown and wrong fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/JsonRecord.h"

namespace {
struct Inner {
  int level = 1;
  float value = 0.5f;
};
ENGINE_JSON_RECORD(Inner, level, value)

struct Outer {
  std::string name = "none";
  int coins = 10;
  std::vector<Inner> rows;
  bool done = false;
};
// Inner needs its own record line before this one, because rows holds Inner values.
ENGINE_JSON_RECORD(Outer, name, coins, rows, done)
}  // namespace

TEST(JsonRecord, RoundTripKeepsDeclarationOrder) {
  Outer o{"truck", 42, {{2, 1.5f}, {3, 2.0f}}, true};
  std::string text = engine::ToJson(o);
  EXPECT_EQ(text,
            R"({"name":"truck","coins":42,"rows":[{"level":2,"value":1.5},{"level":3,"value":2.0}],"done":true})");
  Outer back;
  ASSERT_TRUE(engine::FromJson(text, back));
  EXPECT_EQ(back.name, "truck");
  EXPECT_EQ(back.coins, 42);
  ASSERT_EQ(back.rows.size(), 2u);
  EXPECT_EQ(back.rows[1].level, 3);
  EXPECT_TRUE(back.done);
}

TEST(JsonRecord, MissingFieldsKeepDefaultsUnknownOnesAreIgnored) {
  Outer o;
  // The row gives only level, so its value stays at Inner's default of 0.5.
  ASSERT_TRUE(engine::FromJson(R"({"coins": 7, "rows": [{"level": 4}], "extra": 1})", o));
  EXPECT_EQ(o.coins, 7);
  EXPECT_EQ(o.name, "none");
  EXPECT_EQ(o.rows[0].value, 0.5f);
}

TEST(JsonRecord, BadTextLeavesTheRecordAndSaysWhy) {
  struct Case {
    const char* text;
    const char* expect;
  };
  // The third text is valid JSON and fails only at the field's type, yet coins must still hold 99.
  for (Case c :
       {Case{"{", "parse error"}, {"[1]", "expected a JSON object"}, {R"({"coins": "many"})", "type must be number"}}) {
    Outer o;
    o.coins = 99;
    std::string error;
    EXPECT_FALSE(engine::FromJson(c.text, o, &error)) << c.text;
    EXPECT_EQ(o.coins, 99) << "untouched on failure";
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}
