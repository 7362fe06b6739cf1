/*
 * Runs the data asset store against real JSON files in temporary folders and checks both what
 * loads and what is logged. Each test writes its files first, then asks the store for them by type
 * or path; from_json functions fill the structs, and references between files lead to further
 * loads. The store is shared by the whole program, so AssetFolder points it at a new folder and
 * resets it before and after use. LogCapture shows that a failure gives one line per broken file,
 * while good data gives none. The later tests bring in App and scenes, to show how long assets and
 * templates live and when templates and sprites are looked up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/AssetFields.h"
#include "engine/assets/AssetStore.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/World.h"

using namespace engine;
using nlohmann::json;

namespace fixture {

// Registers itself through kAssetType.
struct Coin : DataAsset {
  // Must equal the "type" text in the file, which is how the store tells a Coin file from a Bank
  // or a Tuning.
  static constexpr std::string_view kAssetType = "Coin";
  std::string id;
  int amount = 0;
  int max = 100;
};
// The JSON library finds this by argument-dependent lookup, so it has to stay in the same
// namespace as Coin. The same goes for the other from_json functions here.
void from_json(const json& j, Coin& c) {
  ReadField(j, "id", c.id);
  ReadField(j, "amount", c.amount);
  // Only this field may be left out; a file without "max" leaves the 100 set in the struct, while
  // a missing "id" or "amount" fails the whole file.
  ReadOptionalField(j, "max", c.max);
}

// A plain value nested in Tuning, not an asset: it has no type name and no path, so errors in it
// are reported under the field that holds it, as in 'tiers[0].baseCost'.
struct Cost {
  int baseCost = 0;
  std::vector<int> cost;
};
void from_json(const json& j, Cost& c) {
  ReadField(j, "baseCost", c.baseCost);
  ReadField(j, "cost", c.cost);
}

struct Tuning : DataAsset {
  static constexpr std::string_view kAssetType = "Tuning";
  float speed = 7.0f;
  std::vector<Cost> tiers;
  // The file gives a path or null here. The pointer leads to the store's own Coin, the same object
  // Load returns, so it is good only until the store is reset.
  Coin* currency = nullptr;
};
void from_json(const json& j, Tuning& t) {
  ReadOptionalField(j, "speed", t.speed);
  ReadField(j, "tiers", t.tiers);
  ReadField(j, "currency", t.currency);
}

// Registered by hand with a loader of its own.
struct Bank : DataAsset {
  // Ref rather than a bare pointer: it tests false once its asset is gone, as the reset test
  // shows.
  std::vector<Ref<Coin>> coins;
};

// Points to its own type, so that two files can name each other and form a circle.
struct Link : DataAsset {
  static constexpr std::string_view kAssetType = "Link";
  Link* next = nullptr;
};
void from_json(const json& j, Link& l) { ReadField(j, "next", l.next); }

// Has neither kAssetType nor a RegisterDataType call, so the store has no name by which to find
// its files.
struct Unregistered : DataAsset {};

}  // namespace fixture

using namespace fixture;

namespace {

// Owns one temporary folder and the store's root while it lives. The root is a single shared
// setting: a second AssetFolder takes it over, and its destructor leaves the root unset instead of
// giving it back. Tests that create a local one therefore use the fixture's folder before that or
// not at all.
class AssetFolder {
 public:
  AssetFolder() {
    // A mutable string, because mkdtemp overwrites the six X characters in place with the name it
    // picked.
    std::string pattern = (std::filesystem::temp_directory_path() / "islehaul-assets-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    AssetStore::SetRoot(root_);
    // Drops whatever an earlier test loaded; the next look-up then reads the new root.
    AssetStore::ResetForTests();
  }
  // The store lets go of the folder before the files are deleted, so a later test can't be served
  // assets from a removed folder.
  ~AssetFolder() {
    AssetStore::SetRoot({});
    AssetStore::ResetForTests();
    std::filesystem::remove_all(root_);
  }
  // Writes `text` as assets/<path>.json.
  std::filesystem::path Write(const std::string& path, const std::string& text) const {
    // The extension is added to the text before joining, so "Currency/Rare/Gem" becomes
    // Currency/Rare/Gem.json under the root.
    std::filesystem::path file = root_ / (path + ".json");
    // An output stream does not create folders, so without this a nested path would write nothing.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the store looks for it.
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path WriteCoin(const std::string& path, const std::string& id, int amount) const {
    return Write(path, json{{"type", "Coin"}, {"data", {{"id", id}, {"amount", amount}}}}.dump());
  }
  const std::filesystem::path& GetRoot() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Keeps the order of the input, so comparing the result with a list checks the sorting as well as
// the contents.
std::vector<std::string> Paths(const auto& assets) {
  std::vector<std::string> out;
  for (const auto* a : assets) out.push_back(a->GetPath());
  return out;
}

struct DataAssetTest : ::testing::Test {
  // Runs once before the suite's tests, while each test's AssetFolder resets the store afterwards.
  // Registered types have to survive a reset for Bank files to load.
  static void SetUpTestSuite() {
    AssetStore::RegisterDataType<Bank>("Bank", [](const json& j, Bank& b) { ReadField(j, "coins", b.coins); });
  }
  // GoogleTest builds a new fixture for each test, so each one starts with an empty folder.
  AssetFolder folder;
};

}  // namespace

// The files are written out of path order, so the sorted result can't simply come from the order
// of writing.
TEST_F(DataAssetTest, LoadAllFindsEveryAssetOfATypeInPathOrder) {
  folder.WriteCoin("Currency/Wood", "wood_currency", 3);
  folder.WriteCoin("Currency/Coin", "coin", 10);
  folder.WriteCoin("Currency/Rare/Gem", "gem", 1);
  folder.WriteCoin("Other/Shell", "shell", 2);
  folder.Write("CurrencyDB", R"({"type": "Bank", "data": {"coins": ["Currency/Wood", "Currency/Coin"]}})");
  folder.Write("Tuning", R"({"type": "Tuning", "data": {"tiers": [{"baseCost": 50, "cost": [0, 50, 120]}],
                              "currency": "Currency/Coin"}})");
  folder.Write("notes", "this is not an asset");  // neither ".json" nor read
  // Write adds ".json" to every name, so the file is renamed afterwards to get one the store
  // should pass over. Had it been read, its text would have put a line in the log.
  std::rename((folder.GetRoot() / "notes.json").c_str(), (folder.GetRoot() / "notes.txt").c_str());

  LogCapture log;
  std::vector<Coin*> all = AssetStore::LoadAll<Coin>();
  EXPECT_EQ(Paths(all),
            (std::vector<std::string>{"Currency/Coin", "Currency/Rare/Gem", "Currency/Wood", "Other/Shell"}));
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->id, "coin");
  EXPECT_EQ(all[0]->amount, 10);
  EXPECT_EQ(all[0]->max, 100) << "an absent optional field keeps its default";
  EXPECT_EQ(all[0]->GetName(), "Coin");
  // Compares pointers, not contents, so a second set of equal copies would fail here. An empty
  // folder name means the whole root.
  EXPECT_EQ(AssetStore::LoadAll<Coin>(""), all) << "loaded once, same objects each time";

  // A folder, not a name prefix: "Currency" does not take in "CurrencyDB".
  EXPECT_EQ(Paths(AssetStore::LoadAll<Coin>("Currency")),
            (std::vector<std::string>{"Currency/Coin", "Currency/Rare/Gem", "Currency/Wood"}));
  // A trailing slash makes no difference to the folder meant.
  EXPECT_EQ(Paths(AssetStore::LoadAll<Coin>("Currency/")), Paths(AssetStore::LoadAll<Coin>("Currency")));
  EXPECT_EQ(Paths(AssetStore::LoadAll<Coin>("Currency/Rare")), std::vector<std::string>{"Currency/Rare/Gem"});
  // The full path of one asset is accepted too and gives just that asset.
  EXPECT_EQ(Paths(AssetStore::LoadAll<Coin>("Other/Shell")), std::vector<std::string>{"Other/Shell"});
  EXPECT_TRUE(AssetStore::LoadAll<Coin>("Curr").empty());
  EXPECT_TRUE(AssetStore::LoadAll<Coin>("Nowhere").empty());

  // Other types, with references resolved to the very same assets.
  std::vector<Bank*> banks = AssetStore::LoadAll<Bank>();
  ASSERT_EQ(banks.size(), 1u);
  ASSERT_EQ(banks[0]->coins.size(), 2u);
  // In path order all[2] is Currency/Wood and all[0] is Currency/Coin, while the bank lists Wood
  // first: the list keeps the file's order and shares the store's objects.
  EXPECT_EQ(banks[0]->coins[0].Get(), all[2]);
  EXPECT_EQ(banks[0]->coins[1].Get(), all[0]);
  std::vector<Tuning*> tuning = AssetStore::LoadAll<Tuning>();
  ASSERT_EQ(tuning.size(), 1u);
  EXPECT_EQ(tuning[0]->speed, 7.0f);
  ASSERT_EQ(tuning[0]->tiers.size(), 1u);
  EXPECT_EQ(tuning[0]->tiers[0].cost, (std::vector<int>{0, 50, 120}));
  EXPECT_EQ(tuning[0]->currency, all[0]);
  // The message after << is evaluated only when the check fails, so [0] is not read from an empty
  // list.
  EXPECT_TRUE(log.GetLines().empty()) << log.GetLines()[0].text;
}

// A path can fail in two ways, by holding another type or by holding nothing, and each has its own
// wording.
TEST_F(DataAssetTest, LoadByPathChecksTheType) {
  folder.WriteCoin("Currency/Coin", "coin", 10);
  folder.Write("CurrencyDB", R"({"type": "Bank", "data": {"coins": []}})");
  Coin* coin = AssetStore::Load<Coin>("Currency/Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(AssetStore::LoadAll<Coin>(), std::vector<Coin*>{coin});

  struct Case {
    const char* path;
    const char* says;
  };
  for (const Case& c : {Case{"CurrencyDB", "'CurrencyDB' is a Bank, not a Coin"},
                        Case{"Currency/Nope", "no data asset at 'Currency/Nope'"}}) {
    // A new capture for each case, so the count of one line starts from zero.
    LogCapture log;
    EXPECT_EQ(AssetStore::Load<Coin>(c.path), nullptr);
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_NE(log.GetLines()[0].text.find(c.says), std::string::npos) << log.GetLines()[0].text;
    std::string why;
    // Passing a string moves the reason there instead of the log, so the count checked below stays
    // at 1.
    EXPECT_EQ(AssetStore::Load<Coin>(c.path, &why), nullptr);
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_EQ(log.GetLines().size(), 1u) << "with a reason asked for, nothing more is logged";
  }
}

// Each case puts one broken file beside a good one: the good one must still load, and the line
// must name the broken file and hold every fragment in `says`.
TEST_F(DataAssetTest, ABrokenFileGetsOneLineNamingItAndIsNotLoaded) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<const char*> says;
  };
  const std::vector<Case> cases = {
      {"trailing comma",
       "{\"type\": \"Coin\",\n \"data\": {\"id\": \"x\", \"amount\": 1,}}",
       {"not valid JSON", "line 2, column"}},
      {"wrong field type",
       R"({"type": "Coin", "data": {"id": "x", "amount": "ten"}})",
       {"(Coin)", "field 'amount'", "whole number", "string"}},
      {"decimal for a whole number",
       R"({"type": "Coin", "data": {"id": "x", "amount": 2.5}})",
       {"field 'amount'", "whole number", "2.5"}},
      {"missing field", R"({"type": "Coin", "data": {"amount": 1}})", {"field 'id': missing"}},
      {"no type", R"({"data": {"id": "x", "amount": 1}})", {"\"type\""}},
      {"no data", R"({"type": "Coin"})", {"\"data\""}},
      {"not an object", R"([1, 2])", {"one object"}},
      // Numbers beyond any type and nesting beyond reason are refused when read.
      {"a number too large", R"({"type": "Coin", "data": {"id": "x", "amount": 1e400}})", {"number overflow"}},
      {"a number too small", R"({"type": "Coin", "data": {"id": "x", "amount": -1e400}})", {"number overflow"}},
      {"nested thousands deep",
       R"({"type": "Coin", "data": {"id": "x", "amount": )" + std::string(100000, '[') + std::string(100000, ']') +
           "}}",
       {"nested more than"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssetFolder local;
    local.WriteCoin("Good", "good", 1);
    std::filesystem::path broken = local.Write("Broken", c.text);
    LogCapture log;
    EXPECT_EQ(Paths(AssetStore::LoadAll<Coin>()), std::vector<std::string>{"Good"});
    ASSERT_EQ(log.GetLines().size(), 1u);
    const std::string& line = log.GetLines()[0].text;
    EXPECT_EQ(log.GetLines()[0].level, LogLevel::Error);
    EXPECT_NE(line.find(broken.string()), std::string::npos) << line;
    for (const char* fragment : c.says) EXPECT_NE(line.find(fragment), std::string::npos) << line;
    // A second look-up must not try the broken file again, or at least must not repeat its line.
    AssetStore::LoadAll<Coin>();
    EXPECT_EQ(log.GetLines().size(), 1u) << "logged once, not on every look-up";
  }
}

// The line must give the whole way to the bad value, with indexes from 0: "x" is the second cost
// of the second tier, hence 'tiers[1].cost[1]'.
TEST_F(DataAssetTest, NestedAndReferencedFieldsAreNamedInTheLine) {
  struct Case {
    const char* name;
    const char* data;
    const char* says;
  };
  // The range cases sit just past the limits: 2147483648 is one more than a 32-bit int holds, and
  // 1e39 fits a double but not a float, which ends near 3.4e38. The case of another type names the
  // file itself, and the type mismatch is what gets reported.
  for (const Case& c :
       {Case{"nested element", R"({"tiers": [{"baseCost": 1, "cost": [1]}, {"baseCost": 2, "cost": [3, "x"]}],
                                                   "currency": null})",
             "field 'tiers[1].cost[1]': expected a whole number, but is string"},
        Case{"nested missing", R"({"tiers": [{"cost": []}], "currency": null})", "field 'tiers[0].baseCost': missing"},
        Case{"not a list", R"({"tiers": {"baseCost": 1}, "currency": null})",
             "field 'tiers': expected an array, but is object"},
        Case{"missing reference", R"({"tiers": [], "currency": "Currency/Nope"})",
             "field 'currency': no data asset at 'Currency/Nope'"},
        Case{"reference of another type", R"({"tiers": [], "currency": "Tuning"})",
             "field 'currency': 'Tuning' is a Tuning, not a Coin"},
        Case{"a decimal beyond a float", R"({"speed": 1e39, "tiers": [], "currency": null})",
             "field 'speed': the number 1e+39 is out of range"},
        Case{"a whole number beyond an int", R"({"tiers": [{"baseCost": 2147483648, "cost": []}], "currency": null})",
             "field 'tiers[0].baseCost': the whole number 2147483648 is out of range"}}) {
    SCOPED_TRACE(c.name);
    AssetFolder local;
    std::filesystem::path file = local.Write("Tuning", std::string(R"({"type": "Tuning", "data": )") + c.data + "}");
    LogCapture log;
    EXPECT_TRUE(AssetStore::LoadAll<Tuning>().empty());
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_NE(log.GetLines()[0].text.find(file.string()), std::string::npos) << log.GetLines()[0].text;
    EXPECT_NE(log.GetLines()[0].text.find(c.says), std::string::npos) << log.GetLines()[0].text;
  }
}

TEST_F(DataAssetTest, AValueQuotedInTheLineIsShortened) {
  // 5 << 20 is 5242880, the byte count the message must state in place of the full text.
  const std::string path(5 << 20, 'p');
  folder.Write("Tuning", R"({"type": "Tuning", "data": {"tiers": [], "currency": ")" + path + "\"}}");
  LogCapture log;
  EXPECT_TRUE(AssetStore::LoadAll<Tuning>().empty());
  ASSERT_EQ(log.GetLines().size(), 1u);
  EXPECT_LT(log.GetLines()[0].text.size(), 1000u);
  EXPECT_NE(log.GetLines()[0].text.find("(5242880 bytes)"), std::string::npos) << log.GetLines()[0].text;
}

TEST_F(DataAssetTest, ATextReadsAsAnAssetOutsideTheStore) {
  folder.WriteCoin("Currency/Coin", "coin", 10);
  std::string why;
  // The text has no file behind it, yet its references are still resolved through the store, so
  // "Currency/Coin" must exist there.
  auto tuning = AssetStore::ReadDataText<Tuning>(
      R"({"type": "Tuning", "data": {"tiers": [], "currency": "Currency/Coin"}})", &why);
  ASSERT_TRUE(tuning) << why;
  EXPECT_EQ(tuning->currency, AssetStore::Load<Coin>("Currency/Coin"));
  EXPECT_TRUE(AssetStore::LoadAll<Tuning>().empty()) << "not listed in the store";
  // Three different failures: another type's text, a number refused in parsing, and a field that
  // is not an array.
  for (const char* bad : {R"({"type": "Coin", "data": {}})", R"({"type": "Tuning", "data": {"tiers": 1e400}})",
                          R"({"type": "Tuning", "data": {"tiers": 3, "currency": null}})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(AssetStore::ReadDataText<Tuning>(bad, &why));
    EXPECT_FALSE(why.empty());
  }
}

// Loading a file loads what it refers to first, so the cause is logged before the file that
// depends on it: the coin's bad id, then the tuning.
TEST_F(DataAssetTest, AReferenceToABrokenOrCircularAssetFailsEachFileOnce) {
  folder.Write("Currency/Coin", R"({"type": "Coin", "data": {"id": 5, "amount": 1}})");
  auto tuning = folder.Write("Tuning", R"({"type": "Tuning", "data": {"tiers": [], "currency": "Currency/Coin"}})");
  auto a = folder.Write("A", R"({"type": "Link", "data": {"next": "B"}})");
  auto b = folder.Write("B", R"({"type": "Link", "data": {"next": "A"}})");
  folder.Write("End", R"({"type": "Link", "data": {"next": null}})");
  LogCapture log;
  EXPECT_TRUE(AssetStore::LoadAll<Tuning>().empty());
  ASSERT_EQ(log.GetLines().size(), 2u);
  EXPECT_NE(log.GetLines()[0].text.find("field 'id'"), std::string::npos) << log.GetLines()[0].text;
  EXPECT_NE(log.GetLines()[1].text.find(tuning.string()), std::string::npos) << log.GetLines()[1].text;
  EXPECT_NE(log.GetLines()[1].text.find("could not be loaded"), std::string::npos) << log.GetLines()[1].text;

  // Emptied so that the indexes below count only the lines from the Link files.
  log.Clear();
  EXPECT_EQ(Paths(AssetStore::LoadAll<Link>()), std::vector<std::string>{"End"});
  ASSERT_EQ(log.GetLines().size(), 2u);
  // Loading A leads to B, and B leads back to A, which is not finished. B therefore fails first
  // and A after it, one line each, while End, outside the circle, still loads.
  EXPECT_NE(log.GetLines()[0].text.find(b.string()), std::string::npos) << log.GetLines()[0].text;
  EXPECT_NE(log.GetLines()[1].text.find(a.string()), std::string::npos) << log.GetLines()[1].text;
}

TEST_F(DataAssetTest, AnUnregisteredTypeIsReported) {
  folder.WriteCoin("Currency/Coin", "coin", 1);
  LogCapture log;
  EXPECT_TRUE(AssetStore::LoadAll<Unregistered>().empty());
  ASSERT_EQ(log.GetLines().size(), 1u);
  EXPECT_NE(log.GetLines()[0].text.find("fixture::Unregistered"), std::string::npos) << log.GetLines()[0].text;
}

TEST_F(DataAssetTest, ResetDropsLoadedAssetsAndRereadsTheFolder) {
  folder.WriteCoin("Currency/Coin", "coin", 10);
  Coin* coin = AssetStore::Load<Coin>("Currency/Coin");
  ASSERT_NE(coin, nullptr);
  Ref<Coin> held(coin);
  // Changed in memory only. After the reset the amount is 10 again, which proves that the file was
  // read anew.
  coin->amount = 99;
  folder.WriteCoin("Currency/Wood", "wood_currency", 0);
  EXPECT_EQ(AssetStore::LoadAll<Coin>().size(), 1u) << "the folder is read once";

  // From here `coin` points to a destroyed asset; only `held` may still be asked.
  AssetStore::ResetForTests();
  EXPECT_FALSE(held) << "the old asset is gone";
  std::vector<Coin*> fresh = AssetStore::LoadAll<Coin>();
  EXPECT_EQ(Paths(fresh), (std::vector<std::string>{"Currency/Coin", "Currency/Wood"}));
  EXPECT_EQ(fresh[0]->amount, 10);
}

TEST_F(DataAssetTest, AssetsKeepTheirStateAcrossSceneLoads) {
  folder.WriteCoin("Currency/Coin", "coin", 10);
  // Scene registrations are shared by the whole program, so they are cleared here and again at the
  // end to keep them out of other tests.
  SceneLoader::Instance().Clear();
  SceneLoader::Instance().Register("First", [](Scene&) {
    AssetStore::RegisterTemplate("Res/Marker", [](SceneObject&) {});
    SceneObject::Create("first");
  });
  SceneLoader::Instance().Register("Second", [](Scene&) { SceneObject::Create("second"); });
  App app;
  ASSERT_TRUE(app.LoadScene("First"));
  Coin* coin = AssetStore::LoadAll<Coin>().front();
  Ref<Coin> held(coin);
  coin->amount = 42;
  Ref<SceneObject> marker(AssetStore::LoadTemplate("Res/Marker"));
  ASSERT_TRUE(marker);

  SceneLoader::LoadScene("Second");
  // The new scene is checked only after a frame has run.
  app.Frame(1.0f / 60);
  ASSERT_EQ(World::Current().GetActiveScene().GetName(), "Second");
  EXPECT_TRUE(held);
  // The same pointer, not a reloaded copy; a reload would also have brought the amount back to 10.
  ASSERT_EQ(AssetStore::LoadAll<Coin>(), std::vector<Coin*>{coin});
  EXPECT_EQ(coin->amount, 42);
  EXPECT_TRUE(marker) << "templates are not part of the scene";
  SceneLoader::Instance().Clear();
}

namespace fixture {

class Level : public ComponentOf<Level> {
 public:
  // Tells the tests which registered builder made the template.
  int number = 0;
};

// Templates and sprites named in the file.
struct Catalogue : DataAsset {
  static constexpr std::string_view kAssetType = "Catalogue";
  TemplateRef<> drop;
  // Get gives the Level component on the template's root, while the plain TemplateRef<> above
  // gives the root object itself.
  std::vector<TemplateRef<Level>> levels;
  Sprite icon;
  // Points to the shared sprite instead of copying it, and stays null when the file leaves the
  // field out.
  const Sprite* badge = nullptr;
};
void from_json(const json& j, Catalogue& c) {
  ReadField(j, "drop", c.drop);
  ReadField(j, "levels", c.levels);
  ReadField(j, "icon", c.icon);
  ReadOptionalField(j, "badge", c.badge);
}

void RegisterLevel(const std::string& path, int number) {
  // The number is captured by value because the builder can run long after this function has
  // returned.
  AssetStore::RegisterTemplate(path, [number](SceneObject& root) { root.AddComponent<Level>().number = number; });
}

}  // namespace fixture

// A template path is kept as text at load and resolved on use. An asset can thus load before the
// code that registers its templates has run, at the price of learning of a wrong path only on
// first use.
TEST_F(DataAssetTest, TemplatesAreLookedUpAtFirstUseSoLaterRegistrationsCount) {
  AssetStore::RegisterTemplate("Links/Drop", [](SceneObject&) {});
  AssetStore::RegisterTemplate("Links/Bare", [](SceneObject&) {});
  std::filesystem::path file = folder.Write("Catalogue", R"({"type": "Catalogue", "data": {
      "drop": "Links/Drop", "levels": ["Links/LevelOne", "Links/LevelTwo", "Links/Bare"], "icon": null}})");
  App app;
  LogCapture log;
  Catalogue* c = AssetStore::Load<Catalogue>("Catalogue");
  ASSERT_NE(c, nullptr) << "unknown templates do not fail the load: they may come later";
  EXPECT_TRUE(log.GetLines().empty());
  RegisterLevel("Links/LevelOne", 1);  // after the load, as a scene builder would

  ASSERT_NE(c->drop.Get(), nullptr);
  // The template takes its name from the last part of its path, "Links/Drop".
  EXPECT_EQ(c->drop->GetName(), "Drop");
  EXPECT_EQ(c->drop.Get(), AssetStore::LoadTemplate("Links/Drop"));
  ASSERT_TRUE(c->levels[0]);
  EXPECT_EQ(c->levels[0]->number, 1);
  EXPECT_TRUE(log.GetLines().empty());

  // Still unknown at first use: one line naming the file, the field and the path.
  EXPECT_EQ(c->levels[1].Get(), nullptr);
  ASSERT_EQ(log.GetLines().size(), 1u);
  const std::string& line = log.GetLines()[0].text;
  EXPECT_EQ(log.GetLines()[0].level, LogLevel::Error);
  for (const std::string& part : {file.string(), std::string("field 'levels[1]'"), std::string("'Links/LevelTwo'")})
    EXPECT_NE(line.find(part), std::string::npos) << line;
  EXPECT_EQ(c->levels[1].Get(), nullptr);
  EXPECT_EQ(log.GetLines().size(), 1u) << "once per field";
  // A failed look-up is not remembered as final: once the path is registered, the same field
  // resolves.
  RegisterLevel("Links/LevelTwo", 2);
  ASSERT_NE(c->levels[1].Get(), nullptr);
  EXPECT_EQ(c->levels[1]->number, 2);

  // A root without the component asked for.
  EXPECT_EQ(c->levels[2].Get(), nullptr);
  // One line from LevelTwo and one from Bare, whose builder adds no component.
  ASSERT_EQ(log.GetLines().size(), 2u);
  EXPECT_NE(log.GetLines()[1].text.find("field 'levels[2]'"), std::string::npos) << log.GetLines()[1].text;
  EXPECT_NE(log.GetLines()[1].text.find("has no fixture::Level"), std::string::npos) << log.GetLines()[1].text;
}

TEST_F(DataAssetTest, TemplatesFollowTheirRegistrationAndTheirApp) {
  RegisterLevel("Links/Replaced", 1);
  folder.Write("Catalogue",
               R"({"type": "Catalogue", "data": {"drop": null, "levels": ["Links/Replaced"], "icon": null}})");
  Catalogue* c = nullptr;
  {
    App first;
    c = AssetStore::Load<Catalogue>("Catalogue");
    ASSERT_NE(c, nullptr);
    // A null in the file makes an empty reference, which gives null because nothing was asked for.
    EXPECT_TRUE(c->drop.IsEmpty());
    EXPECT_EQ(c->drop.Get(), nullptr);
    ASSERT_TRUE(c->levels[0]);
    EXPECT_EQ(c->levels[0]->number, 1);
    RegisterLevel("Links/Replaced", 2);
    // The reference must not hold on to the template built earlier, or this would still read 1.
    EXPECT_EQ(c->levels[0]->number, 2) << "a replaced builder's template is built afresh";
  }
  // The first App has ended, but `c` is still valid: assets belong to the store, not to an App.
  App second;
  LogCapture log;
  ASSERT_TRUE(c->levels[0]) << "each App builds its own";
  EXPECT_EQ(c->levels[0]->number, 2);
  EXPECT_TRUE(log.GetLines().empty());
}

// Unlike templates, sprites are resolved during the load, so an unknown name fails the whole file
// at once.
TEST_F(DataAssetTest, SpritesAreLookedUpWhenTheAssetLoads) {
  {
    folder.Write("Good",
                 R"({"type": "Catalogue", "data": {"drop": null, "levels": [], "icon": "coin", "badge": "lock"}})");
    Catalogue* c = AssetStore::Load<Catalogue>("Good");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->icon, sprites::Coin());
    // Compares addresses, since badge has to be the shared sprite itself; icon above is a copy and
    // is compared by value.
    EXPECT_EQ(c->badge, &sprites::Lock());
  }
  struct Case {
    const char* name;
    const char* data;
    std::vector<const char*> says;
  };
  const std::vector<Case> cases = {
      {"unknown sprite",
       R"("drop": null, "levels": [], "icon": "gold")",
       {"field 'icon'", "no sprite named 'gold'", "coin"}},
      {"sprite not a name", R"("drop": null, "levels": [], "icon": 5)", {"field 'icon'", "name of a sprite", "number"}},
      {"unknown pointer sprite",
       R"("drop": null, "levels": [], "icon": null, "badge": "star")",
       {"field 'badge'", "'star'"}},
      {"template not a path",
       R"("drop": 7, "levels": [], "icon": null)",
       {"field 'drop'", "path of a template", "number"}},
      {"empty template path", R"("drop": null, "levels": [""], "icon": null)", {"field 'levels[0]'", "empty string"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssetFolder local;
    std::filesystem::path file = local.Write("Bad", std::string(R"({"type": "Catalogue", "data": {)") + c.data + "}}");
    LogCapture log;
    // A null reason pointer counts as not asking for one, so the line still goes to the log.
    EXPECT_EQ(AssetStore::Load<Catalogue>("Bad", nullptr), nullptr);
    ASSERT_EQ(log.GetLines().size(), 1u);
    const std::string& line = log.GetLines()[0].text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    for (const char* fragment : c.says) EXPECT_NE(line.find(fragment), std::string::npos) << line;
  }
}

// Uses TEST without the fixture, since an AssetFolder would set a root of its own.
TEST(AssetRoot, DefaultsToTheSourceTreesAssetsFolder) {
  AssetStore::SetRoot("relative/assets");
  // A relative root is made absolute against the working directory.
  EXPECT_EQ(AssetStore::Root(), std::filesystem::current_path() / "relative" / "assets");
  // An empty root means going back to the default, which also leaves nothing set for later tests.
  AssetStore::SetRoot({});
  // No "assets" folder sits beside the test program, so the source tree's is used.
  EXPECT_EQ(AssetStore::Root(), std::filesystem::path(TEST_SOURCE_ASSETS_DIR));
}
