// Reading JSON from outside: bounded nesting, range-checked numbers, short quotes,
// and log lines that do not repeat without end.
#include <gtest/gtest.h>

#include <limits>

#include "engine/runtime/JsonInput.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/LogText.h"

using namespace engine;
using nlohmann::json;

namespace {
// Nested(2) gives [[1]]; the length is twice the depth plus that of the inner text.
std::string Nested(size_t depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}
// NestedObjects(2) gives {"a":{"a":1}}, so the depth grows through objects alone.
std::string NestedObjects(size_t depth) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "1" + std::string(depth, '}');
}
}  // namespace

TEST(ParseJson, RefusesWhatLaterWalksCouldNotTakeInOneShortLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;  // empty: it parses
  };
  // Over five million digits in a single token: the error has to name the problem without quoting
  // the token whole, which the length check below would catch.
  const std::string longToken = "[" + std::string(5 << 20, '7') + "e9999]";
  const Case cases[] = {
      {"as deep as allowed", Nested(kJsonMaxDepth), ""},
      {"one level deeper", Nested(kJsonMaxDepth + 1), "nested more than 64 levels deep"},
      {"hundreds of thousands deep", Nested(300000), "nested more than"},
      {"objects count too", NestedObjects(100000), "nested more than"},
      {"a number too large", R"({"amount": 1e400})", "number overflow"},
      {"a number too small", R"({"amount": -1e400})", "number overflow"},
      {"a long bad token", longToken, "number overflow"},
      {"bad syntax", "{\"a\": 1,}", "not valid JSON"},
      {"not UTF-8", "\"\xFF\xFE\"", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand, so that a refused text can be shown to leave the caller's value
    // untouched.
    json out = json::object({{"kept", true}});
    std::string error;
    const bool ok = ParseJson(c.text, out, error);
    if (!*c.says) {
      EXPECT_TRUE(ok) << error;
      // Copying and dumping go down through every level, so the deepest accepted value must
      // survive both. At the limit of 64 the text is 64 + 1 + 64 = 129 characters, and dump adds
      // no spaces, so the sizes match.
      json copy = out;  // walks the whole value
      EXPECT_EQ(copy.dump().size(), c.text.size());
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, json::object({{"kept", true}})) << "left as it was";
    EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 200);
    EXPECT_LT(error.size(), 400u);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  // ordered_json keeps keys in the order they were read, where plain json would sort them; b
  // before a shows that ParseJson fills this type directly.
  nlohmann::ordered_json ordered;
  std::string error;
  ASSERT_TRUE(ParseJson(R"({"b": 1, "a": 2})", ordered, error)) << error;
  EXPECT_EQ(ordered.dump(), R"({"b":1,"a":2})");
}

TEST(ReadJson, WholeNumbersAndDecimalsAreCheckedBeforeTheyAreConverted) {
  struct Whole {
    json v;
    int64_t low, high;
    const char* says;  // empty: read
    int expect;
  };
  // The large values are ones a careless cast would let through: 2147483648 is one above INT32_MAX
  // and would wrap to a negative int, and 18446744073709551615 would become -1 as an int64_t and
  // then pass the range check.
  const Whole wholes[] = {
      {5, 0, 10, "", 5},
      {-2147483648LL, INT32_MIN, INT32_MAX, "", INT32_MIN},
      {2147483648LL, INT32_MIN, INT32_MAX, "the whole number 2147483648 is out of range", 0},
      {18446744073709551615ULL, INT32_MIN, INT32_MAX, "the whole number 18446744073709551615 is out of range", 0},
      {9, 1, 5, "is 9, outside 1 to 5", 0},
      {2.5, INT32_MIN, INT32_MAX, "expected a whole number, but is 2.5", 0},
      {1e300, INT32_MIN, INT32_MAX, "expected a whole number, but is 1e+300", 0},
      {"7", INT32_MIN, INT32_MAX, "expected a whole number, but is string", 0},
      {json::array(), INT32_MIN, INT32_MAX, "expected a whole number, but is array", 0},
  };
  for (const Whole& c : wholes) {
    SCOPED_TRACE(c.v.dump());
    // No row expects -1, so finding it afterwards proves that a refused value wrote nothing.
    int out = -1;
    EXPECT_EQ(ReadJsonWhole(c.v, out, c.low, c.high), c.says);
    EXPECT_EQ(out, *c.says ? -1 : c.expect);
  }
  // The largest float is about 3.4e38, so 1e39 is refused for f but fits the double further down.
  // After the three refusals f still holds the 3 read first.
  float f = -1.0f;
  EXPECT_EQ(ReadJsonDecimal(json(3), f), "");
  EXPECT_EQ(f, 3.0f);
  EXPECT_EQ(ReadJsonDecimal(json(1e39), f), "the number 1e+39 is out of range");
  EXPECT_EQ(ReadJsonDecimal(json(-1e39), f), "the number -1e+39 is out of range");
  EXPECT_EQ(ReadJsonDecimal(json("1"), f), "expected a number, but is string");
  EXPECT_EQ(f, 3.0f);
  double d = 0.0;
  EXPECT_EQ(ReadJsonDecimal(json(1e39), d), "");
  EXPECT_EQ(d, 1e39);
}

TEST(LogText, QuotedValuesAreShortAndOneLine) {
  // 50 << 20 is 52428800, the byte count the description gives after the shortened text.
  const std::string huge(50 << 20, 'x');
  EXPECT_EQ(DescribeJson(json(huge)), "\"" + std::string(kQuotedLength, 'x') + "… (52428800 bytes)\"");
  EXPECT_EQ(DescribeJson(json(12)), "12");
  EXPECT_EQ(DescribeJson(json(nullptr)), "null");
  json deep;
  std::string error;
  // Depth 60 is within the limit of 64. Only the outermost list is described, and its single entry
  // is the next list.
  ASSERT_TRUE(ParseJson(Nested(60), deep, error));
  EXPECT_EQ(DescribeJson(deep), "a list of 1 entries");
  EXPECT_EQ(DescribeJson(json::object({{"a", 1}, {"b", 2}})), "an object of 2 fields");

  // Control characters come out as escapes, which keeps the result on one line. The limit further
  // down counts characters, not bytes: each takes two bytes there, so a limit of 2 keeps four of
  // the six.
  EXPECT_EQ(ShortForLog("two\nlines\t\x01"), "two\\nlines\\t\\x01");
  // Cut after whole characters, never inside one.
  EXPECT_EQ(ShortForLog("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9… (6 bytes)");
  EXPECT_EQ(ShortForLog("abc", 3), "abc");
}

TEST(LogText, ARunOfLikeLinesIsSummedUp) {
  LogCapture log;
  {
    // The inner block matters: the summary is written when lines goes out of scope, as only then
    // is the total known. Three lines pass and 1000000 - 3 = 999997 are counted, which makes four
    // in the log.
    RepeatedLines lines("Data asset 'x.json'", 3);
    for (int i = 0; i < 1000000; ++i) lines.Write(LogLevel::Error, "bad entry " + std::to_string(i));
  }
  ASSERT_EQ(log.GetLines().size(), 4u);
  EXPECT_EQ(log.GetLines()[2].text, "bad entry 2");
  EXPECT_EQ(log.GetLines()[3].text, "Data asset 'x.json': 999997 more like these are not shown");
  EXPECT_EQ(log.GetLines()[3].level, LogLevel::Error);
  log.Clear();
  {
    RepeatedLines few("y", 3);
    few.Write(LogLevel::Warning, "one");
  }
  EXPECT_EQ(log.GetLines().size(), 1u) << "no summary when nothing was held back";
}
