/*
 * Checks how objects and scenes are read from JSON and written back, and what a faulty document
 * reports. One pile document serves most tests: the fixture registers a builder for it under a
 * template path, and loading that path runs SceneFile::BuildObject. Reading is checked field by
 * field, writing by comparing the result with the JSON that was read, and failures by the text of
 * the error or log line. Component types and enum names must be registered before a document is
 * built, so the fixture does this ahead of the test body.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/World.h"
#include "engine/scenefile/ComponentTypes.h"
#include "engine/scenefile/EngineTypes.h"
#include "engine/scenefile/SceneFile.h"

using namespace engine;
using nlohmann::json;

namespace {

// Files hold these values by name, so each one needs its entry in RegisterTypes.
enum class Kind { Wood, Rock };

// Counts the creation steps of Holders across all objects, which shows whether a template's
// components were wrongly run.
int g_created = 0;

// A component with one field of each kind the files hold.
class Holder : public ComponentOf<Holder> {
 public:
  // The defaults here differ from the values in the pile document, so a field that was skipped in
  // reading shows up.
  int count = 1;
  float weight = 0.5f;
  bool open = false;
  std::string label;
  Vec3 offset{0.0f};
  Color tint = colors::kWhite;
  Kind kind = Kind::Wood;
  // The files store references as object paths. For a Transform or a collider the path names the
  // object that carries it.
  Ref<SceneObject> target;
  Ref<Transform> anchor;
  Ref<BoxCollider> box;
  std::vector<Ref<SceneObject>> pieces;
  // Set when the creation step runs: after the whole file is read.
  bool sawTargetAtCreate = false;

 protected:
  // Looks at target from inside the step: were references filled in afterwards, it would still be
  // empty here.
  void OnCreate() override {
    ++g_created;
    sawTargetAtCreate = target.Get() != nullptr;
  }
};

// Runs once per test, so the same registrations may be repeated within one process.
void RegisterTypes() {
  RegisterEngineComponentTypes();
  // The error for an unknown kind lists these names and is expected to give Wood before Rock.
  EnumNames<Kind>::Set({{"Wood", Kind::Wood}, {"Rock", Kind::Rock}});
  // A file's "type" must match this name, and its keys the names below. sawTargetAtCreate has no
  // entry, so a file that sets it would be refused as naming an unknown field.
  ComponentTypes::Register<Holder>("Holder")
      .Field("count", &Holder::count)
      .Field("weight", &Holder::weight)
      .Field("open", &Holder::open)
      .Field("label", &Holder::label)
      .Field("offset", &Holder::offset)
      .Field("tint", &Holder::tint)
      .Field("kind", &Holder::kind)
      .Field("target", &Holder::target)
      .Field("anchor", &Holder::anchor)
      .Field("box", &Holder::box)
      .Field("pieces", &Holder::pieces);
}

// A pile: a root holding references into its children, as a template would.
const json kPile = json::parse(R"({
  "name": "Pile", "tag": "Drop", "layer": 3,
  "components": [
    {"type": "Holder", "count": 4, "weight": 0.9, "open": true, "label": "logs", "offset": [1, 2.5, -3],
     "tint": "#A9713F", "kind": "Rock", "target": "Top", "anchor": "Top/Cap", "box": "",
     "pieces": ["Top", "Top/Cap"]},
    {"type": "BoxCollider", "trigger": true, "size": [2, 3, 4], "centre": [0, 1, 0]},
    {"type": "BoxCollider", "size": [1, 1, 2]}
  ],
  "children": [
    {"name": "Top", "position": [0, 1.5, 0], "rotation": [0, 30, 90], "scale": [2, 2, 2],
     "children": [{"name": "Cap", "active": false,
                   "components": [{"type": "MeshRenderer", "shape": "Sphere", "color": "#9AA0A688"}]}]}
  ]
})");

struct SceneFileTest : ::testing::Test {
  void SetUp() override {
    // Comes before the registration below, so that the reset cannot undo it.
    AssetStore::ResetForTests();
    RegisterTypes();
    g_created = 0;
    // SetUp runs before the test body makes its App, so this hands over a builder instead of
    // building the pile here.
    AssetStore::RegisterTemplate("Test/Pile",
                                 [](SceneObject& root) { SceneFile::BuildObject(kPile, root, "pile.json"); });
  }
};

// The one line a broken file gives.
std::string LoadError(const json& object) {
  // Needs the App of the calling test. The errors speak of the name in the document, such as 'A',
  // and not of this first name.
  SceneObject& root = SceneObject::Create("Root");
  try {
    SceneFile::BuildObject(object, root, "broken.json");
  } catch (const SceneFileError& e) {
    return e.what();
  }
  // Matches none of the expected texts, so a faulty document that loads after all fails its case
  // and prints this.
  return "(loaded)";
}

}  // namespace

TEST_F(SceneFileTest, ReadsEveryKindOfFieldAndTheReferencesInsideTheFile) {
  App app;
  SceneObject* pile = AssetStore::LoadTemplate("Test/Pile");
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->GetTag(), "Drop");
  EXPECT_EQ(pile->GetLayer(), 3);
  Holder* h = pile->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 4);
  EXPECT_FLOAT_EQ(h->weight, 0.9f);
  EXPECT_TRUE(h->open);
  EXPECT_EQ(h->label, "logs");
  EXPECT_EQ(h->offset, Vec3(1, 2.5f, -3));
  EXPECT_EQ(h->tint, Color::FromHex(0xA9713F));
  EXPECT_EQ(h->kind, Kind::Rock);
  SceneObject& top = pile->GetTransform().GetChild(0)->GetSceneObject();
  SceneObject& cap = top.GetTransform().GetChild(0)->GetSceneObject();
  EXPECT_EQ(h->target.Get(), &top);
  EXPECT_EQ(h->anchor.Get(), &cap.GetTransform());
  // The empty path means the object that holds the component. It has two BoxColliders, and the
  // reference gets the same one as GetComponent.
  EXPECT_EQ(h->box.Get(), pile->GetComponent<BoxCollider>());
  ASSERT_EQ(h->pieces.size(), 2u);
  // The path 'Top/Cap' goes down by name from the root, whose own name is left out.
  EXPECT_EQ(h->pieces[1].Get(), &cap);
  EXPECT_EQ(pile->GetComponents<BoxCollider>().size(), 2u);
  EXPECT_EQ(pile->GetComponents<BoxCollider>()[1]->GetSize(), Vec3(1, 1, 2));
  EXPECT_FALSE(cap.IsActiveSelf());
  // Compared with a tolerance, as the angle may pick up rounding on its way through the transform.
  EXPECT_NEAR(top.GetTransform().GetLocalEulerAngles().y, 30.0f, 1e-3f);
  EXPECT_EQ(top.GetTransform().GetLocalScale(), Vec3(2.0f));
  EXPECT_EQ(g_created, 0) << "a template's components get no steps";

  // A copy in the running scene: created once its references are set, pointing into the copy.
  SceneObject& copy = Clone(*pile);
  Holder* c = copy.GetComponent<Holder>();
  EXPECT_TRUE(c->sawTargetAtCreate);
  EXPECT_EQ(c->target.Get(), &copy.GetTransform().GetChild(0)->GetSceneObject());
}

TEST_F(SceneFileTest, WritingBackGivesTheSameFile) {
  App app;
  SceneObject* pile = AssetStore::LoadTemplate("Test/Pile");
  ASSERT_NE(pile, nullptr);
  // Compares whole documents, where key order does not count but every key does. Values left at
  // their default, such as Cap's position, must stay out, and the empty "box" path must stay in.
  // The weight has to come back as 0.9, although 0.9f widened to double is about 0.89999998.
  EXPECT_EQ(SceneFile::WriteObject(*pile), kPile);
}

TEST_F(SceneFileTest, ASceneOfTemplateInstancesWithOverridesRoundTrips) {
  App app;
  const json scene = json::parse(R"({"objects": [
    {"name": "Yard", "children": [
      {"template": "Test/Pile", "name": "Left", "position": [-4, 0, 0]},
      {"template": "Test/Pile", "name": "Right", "position": [4, 0, 0], "active": false,
       "overrides": {"": {"components": {"Holder": {"count": 9, "target": "Top/Cap"},
                                         "BoxCollider[1]": {"size": [5, 5, 5]}}},
                     "Top/Cap": {"active": true, "position": [0, 2, 0]}}}
    ]},
    {"name": "Keeper", "components": [{"type": "Holder", "target": "Yard/Right/Top", "pieces": ["Yard/Left"]}]}
  ]})");
  g_created = 0;
  // Gives back the top objects in file order, Yard and Keeper; the two piles hang below Yard.
  std::vector<SceneObject*> tops = SceneFile::BuildScene(scene, "yard.json");
  ASSERT_EQ(tops.size(), 2u);
  SceneObject& yard = *tops[0];
  SceneObject& left = yard.GetTransform().GetChild(0)->GetSceneObject();
  SceneObject& right = yard.GetTransform().GetChild(1)->GetSceneObject();
  EXPECT_EQ(left.GetComponent<Holder>()->count, 4) << "as the template has it";
  Holder* changed = right.GetComponent<Holder>();
  EXPECT_EQ(changed->count, 9);
  SceneObject& rightCap = right.GetTransform().GetChild(0)->GetChild(0)->GetSceneObject();
  EXPECT_EQ(changed->target.Get(), &rightCap) << "an override's path starts at its instance";
  // The template has Cap inactive. The override sets Cap's own flag, whatever the state of the
  // instance around it, which is off here.
  EXPECT_TRUE(rightCap.IsActiveSelf());
  // The index in BoxCollider[1] counts from zero, so the override changes the second collider and
  // the first keeps the template's size.
  EXPECT_EQ(right.GetComponents<BoxCollider>()[1]->GetSize(), Vec3(5.0f));
  EXPECT_EQ(right.GetComponents<BoxCollider>()[0]->GetSize(), Vec3(2, 3, 4));
  EXPECT_FALSE(right.IsActiveSelf());
  Holder* keeper = tops[1]->GetComponent<Holder>();
  // Outside an override, a path starts at the scene's top objects, and it may lead into an
  // instance, here to Top inside Right.
  EXPECT_EQ(keeper->target.Get(), &right.GetTransform().GetChild(0)->GetSceneObject());
  EXPECT_EQ(keeper->pieces[0].Get(), &left);
  EXPECT_EQ(g_created, 2) << "the left copy and the keeper; the right copy is inactive";

  // Instances must come back as a template path with their differences, not written out in full,
  // so the writer has to find what Left and Right changed against the template.
  EXPECT_EQ(SceneFile::WriteScene(tops), scene);
}

// The message must lead to the fault: the object as a path of names, such as 'A/B', and the field
// with its index and type, such as 'components[0].Holder.weigth'. Inside an instance the path goes
// on into the template's objects, as in 'A/P/Top'.
TEST_F(SceneFileTest, ABrokenFileNamesTheFileTheObjectAndTheField) {
  App app;
  struct Case {
    const char* file;
    // Just the beginning of the message, which leaves room for a tail such as the list of known
    // types.
    const char* expected;
  } cases[] = {
      {R"({"name": "A", "components": [{"type": "Holdr"}]})",
       "Scene file 'broken.json': object 'A', field 'components[0].type': no component type 'Holdr' (there are: "},
      {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "weigth": 2}]}]})",
       "Scene file 'broken.json': object 'A/B', field 'components[0].Holder.weigth': the type Holder has no such "
       "field"},
      {R"({"name": "A", "components": [{"type": "Holder", "target": "Nowhere"}]})",
       "Scene file 'broken.json': object 'A', field 'components[0].Holder.target': no object at the path 'Nowhere'"},
      {R"({"name": "A", "components": [{"type": "Holder", "count": 1.5}]})",
       "Scene file 'broken.json': object 'A', field 'components[0].Holder.count': expected a whole number, but is 1.5"},
      {R"({"name": "A", "components": [{"type": "Holder", "offset": [1, 2]}]})",
       "Scene file 'broken.json': object 'A', field 'components[0].Holder.offset': expected a list of 3 numbers"},
      {R"({"name": "A", "components": [{"type": "Holder", "kind": "Gold"}]})",
       "Scene file 'broken.json': object 'A', field 'components[0].Holder.kind': expected one of Wood, Rock"},
      {R"({"name": "A", "components": [{"type": "Holder", "tint": "red"}]})",
       "Scene file 'broken.json': object 'A', field 'components[0].Holder.tint': expected a colour"},
      {R"({"name": "A", "colour": "#FFFFFF"})", "Scene file 'broken.json': object 'A', field 'colour': not a key"},
      {R"({"name": "A", "children": [{"template": "Test/Heap", "name": "H"}]})",
       "Scene file 'broken.json': object 'A/H', field 'template': no template is registered at 'Test/Heap'"},
      {R"({"name": "A", "children": [{"template": "Test/Pile", "name": "P", "overrides": {"Top/Lid": {}}}]})",
       "Scene file 'broken.json': object 'A/P', field 'overrides.Top/Lid': the template has no object at this path"},
      {R"({"name": "A", "children": [{"template": "Test/Pile", "name": "P",
           "overrides": {"": {"components": {"BoxCollider[2]": {"size": [1, 1, 1]}}}}}]})",
       "Scene file 'broken.json': object 'A/P', field 'components.BoxCollider[2]': the object has no such component"},
      {R"({"name": "A", "children": [{"template": "Test/Pile", "name": "P",
           "overrides": {"Top": {"components": {"MeshRenderer": {"shape": "Cube"}}}}}]})",
       "Scene file 'broken.json': object 'A/P/Top', field 'components.MeshRenderer': the object has no such component"},
  };
  // The case with BoxCollider[2] fails because the pile has two colliders, numbered 0 and 1.
  for (const Case& c : cases) {
    const std::string line = LoadError(json::parse(c.file));
    // With a start position of 0, rfind can match nowhere but at the beginning, so this is a
    // prefix test.
    EXPECT_EQ(line.rfind(c.expected, 0), 0u) << c.file << "\n gave: " << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

TEST_F(SceneFileTest, ABrokenFileLeavesNothingBehind) {
  App app;
  // Good is valid and comes before Bad, so the failure at Bad has to undo what was already built.
  const json scene =
      json::parse(R"({"objects": [{"name": "Good"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
  EXPECT_THROW(SceneFile::BuildScene(scene, "half.json"), SceneFileError);
  // Destroyed objects can still be found until the end of the frame, so one has to pass before the
  // lookup.
  app.Frame(1.0f / 60);
  EXPECT_EQ(FindByName("Good"), nullptr);
}

TEST_F(SceneFileTest, WritingAComponentOfNoRegisteredTypeFails) {
  App app;
  // Local to this test and never registered, so the writer has no type name to put in the file.
  class Unlisted : public ComponentOf<Unlisted> {};
  SceneObject& o = SceneObject::Create("Odd");
  o.AddComponent<Unlisted>();
  EXPECT_THROW(SceneFile::WriteObject(o), SceneFileError);
}

// Files in an assets folder: templates registered from it, a scene loaded by its path,
// and a broken template giving one error line when it is first used.
TEST_F(SceneFileTest, TemplateAndSceneFilesLoadFromTheStore) {
  // mkdtemp writes the name it chose over the six X's, so the pattern has to be a string it can
  // change.
  std::string pattern = (std::filesystem::temp_directory_path() / "islehaul-scenes-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path root = pattern;
  // Takes the path without its extension and creates the folders above it.
  auto write = [&](const std::string& path, const json& doc) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / (path + ".json")) << doc.dump(2);
  };
  // A file wraps its content in "type" and "data". The template's path is the file's path below
  // Templates, so this one becomes 'Res/Pile'.
  write("Templates/Res/Pile", {{"type", "Template"}, {"data", kPile}});
  write("Templates/Res/Broken",
        {{"type", "Template"}, {"data", {{"name", "Broken"}, {"components", {{{"type", "Nope"}}}}}}});
  write("Scenes/Yard", {{"type", "Scene"}, {"data", {{"objects", {{{"template", "Res/Pile"}, {"name", "Pile"}}}}}}});
  AssetStore::SetRoot(root);
  AssetStore::ResetForTests();
  {
    // The inner block ends the App before the store is reset and the folder removed.
    App app;
    // The broken file counts too: its content is not built until the template is first used, which
    // is where the error appears.
    EXPECT_EQ(SceneFile::RegisterTemplateFiles(), 2);
    EXPECT_TRUE(SceneFile::Load("Scenes/Yard"));
    SceneObject* pile = FindByName("Pile");
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->GetComponent<Holder>()->count, 4);

    // Starts after the good scene has loaded, so the single line counted below comes from the
    // broken template.
    LogCapture log;
    EXPECT_EQ(AssetStore::LoadTemplate("Res/Broken"), nullptr);
    ASSERT_EQ(log.GetLines().size(), 1u);
    EXPECT_NE(log.GetLines()[0].text.find((root / "Templates/Res/Broken.json").string() + "': object 'Broken', field "
                                                                                          "'components[0].type'"),
              std::string::npos)
        << log.GetLines()[0].text;
    // Emptied so that the missing scene's line is counted by itself.
    log.Clear();
    EXPECT_FALSE(SceneFile::Load("Scenes/Missing"));
    EXPECT_EQ(log.GetLines().size(), 1u);
  }
  // Turns the store away from the folder before it is deleted, so later tests do not look there.
  AssetStore::SetRoot({});
  AssetStore::ResetForTests();
  std::filesystem::remove_all(root);
}
