// Scene files: objects, components and their fields, references by id across included
// files and prefabs, and errors that name the place and leave nothing behind.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/SceneFile.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Feeds JSON scene text to the loader and checks the objects, field values and error messages that
// come back. Probe is the component the JSON names: it reflects a field of many kinds, and its
// Awake notes what was already filled in. The fixture registers Probe before a test body runs, and
// Build turns text into root objects plus an error string. The failure tests walk a table of bad
// inputs and compare the world's object count before and after. The last test takes another path,
// loading a file in slices through the scene manager.
enum class Mode { Off = 0, Slow = 1, Fast = 2 };

// A plain struct rather than a component, filled from a nested JSON object. Its own Reflect
// supplies the inner keys, and an error inside it is placed by both levels, as in field
// 'settings'.distance.
struct Settings {
  float distance = 500;
  std::vector<Ref<Transform>> elements;
  static void Reflect(Fields<Settings>& f) { f("distance", &Settings::distance)("elements", &Settings::elements); }
};

struct Probe : Component {
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vector3 point;
  Color tint;
  Mode mode = Mode::Off;
  // Shares its word with the "$type" key that picks the component class. The first test sets both
  // in one object, so the loader must keep them apart.
  int type = 0;
  Ref<GameObject> other;
  Ref<Probe> peer;
  std::vector<Ref<GameObject>> list;
  Settings settings;
  // Starts at -1, a value the JSON in these tests never gives, so it tells "Awake did not run"
  // from "Awake ran while count was still 0".
  int awakeSawCount = -1;
  bool awakeSawOther = false;
  // Copies the values at the moment of the call. Reading count and other after the load could not
  // show whether they were set before or after Awake.
  void Awake() override {
    awakeSawCount = count;
    awakeSawOther = static_cast<bool>(other);
  }
  static void Reflect(Fields<Probe>& f) {
    // The strings are the keys accepted in JSON, and a key that is not listed here is refused, as
    // 'cont' is further down. A new field needs an entry here before a scene can set it.
    f("count", &Probe::count)("speed", &Probe::speed)("flag", &Probe::flag)("label", &Probe::label)(
        "point", &Probe::point)("tint", &Probe::tint)("mode", &Probe::mode)("type", &Probe::type)(
        "other", &Probe::other)("peer", &Probe::peer)("list", &Probe::list)("settings", &Probe::settings);
  }
};

}  // namespace

// A specialization has to be declared in a namespace that encloses engine, which the unnamed one
// does not. That is why the unnamed namespace is closed above and opened again below.
template <>
struct engine::EnumNames<Mode> {
  // Pairs the text used in JSON with the enum's value: "Fast" gives 2, which is Mode::Fast. A name
  // missing from this list, such as "Warp", is reported as an unknown value.
  static std::vector<std::pair<std::string, int>> Get() { return {{"Off", 0}, {"Slow", 1}, {"Fast", 2}}; }
};

namespace {

class SceneFileTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Has to happen before any Build call, because the JSON finds the class through this name.
    ComponentRegistry::Add<Probe>("Probe");
  }
  // Returns the root objects, or an empty list when the load fails. The name "snippet.json" is
  // what error messages cite as the file, so expected texts further down depend on it.
  std::vector<GameObject*> Build(const std::string& text, std::string* error = nullptr) {
    std::string e;
    Log::SetQuiet(true);
    auto roots = scene::BuildFromJson(text, "snippet.json", nullptr, &e);
    Log::SetQuiet(false);
    // Written on each call that passes a pointer, so a caller's string does not keep the text of
    // an earlier load.
    if (error) *error = e;
    return roots;
  }
};

TEST_F(SceneFileTest, FieldsOfEveryKindAreSetBeforeAwake) {
  // Object a refers to "b" before b appears in the text, and b is its own child. The ids can
  // therefore be resolved only once the objects exist, yet still before Awake runs.
  auto roots = Build(R"({"objects": [
    {"id": "a", "name": "A", "tag": "Pin", "layer": 9, "position": [1, 2], "rotation": 90, "scale": 2,
     "components": [{"$type": "Probe", "count": 3, "speed": 2.5, "flag": true, "label": "hi",
                     "point": [1, 2, 3], "tint": "#ff000080", "mode": "Fast", "type": 4,
                     "other": "b", "peer": "b", "list": ["b", "a", null],
                     "settings": {"distance": 20, "elements": ["b"]}}],
     "children": [{"id": "b", "name": "B", "active": false, "components": [{"$type": "Probe"}]}]}
  ]})");
  ASSERT_EQ(roots.size(), 1u);
  GameObject* a = roots[0];
  GameObject* b = a->FindChild("B");
  ASSERT_NE(b, nullptr);
  auto* p = a->GetComponent<Probe>();
  EXPECT_EQ(a->tag(), "Pin");
  EXPECT_EQ(a->layer(), 9);
  // Two numbers are enough for a position; z becomes 0.
  EXPECT_EQ(a->transform()->localPosition(), (Vector3{1, 2, 0}));
  // A single rotation number is an angle in degrees about z.
  EXPECT_NEAR(a->transform()->eulerAngles().z, 90, 1e-3);
  // A single scale number applies to all three axes.
  EXPECT_EQ(a->transform()->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(p->awakeSawCount, 3);
  EXPECT_TRUE(p->awakeSawOther);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->point, (Vector3{1, 2, 3}));
  // The last two hex digits of "#ff000080" are the alpha: 80 in hex is 128, so 128 / 255, about
  // 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->mode, Mode::Fast);
  EXPECT_EQ(p->type, 4);
  EXPECT_EQ(p->other.get(), b);
  // The same id "b" yields whatever the field's type asks for: the object itself for other, its
  // Probe here, and its Transform in settings.elements.
  EXPECT_EQ(p->peer.get(), b->GetComponent<Probe>());
  ASSERT_EQ(p->list.size(), 3u);
  EXPECT_EQ(p->list[0].get(), b);
  EXPECT_EQ(p->list[1].get(), a);
  // A null entry keeps its place as an empty reference, which is why the list has three elements
  // and not two.
  EXPECT_FALSE(p->list[2]);
  EXPECT_FLOAT_EQ(p->settings.distance, 20);
  EXPECT_EQ(p->settings.elements.at(0).get(), b->transform());
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(SceneFileTest, InterfaceObjectsGetRectTransforms) {
  auto roots = Build(R"({"objects": [
    {"name": "Canvas", "rect": {"size": [1080, 1920]}, "children": [
      {"name": "Strip", "rect": {"anchor": [0.5, 0.5], "size": [4000, 200], "anchoredPosition": [2860, 0]}}]}]})");
  ASSERT_EQ(roots.size(), 1u);
  RectTransform* strip = roots[0]->FindChild("Strip")->rectTransform();
  ASSERT_NE(strip, nullptr);
  // The position is kept as written, although it lies far beyond half the canvas's width of 1080.
  EXPECT_EQ(strip->anchoredPosition(), (Vector2{2860, 0}));
  EXPECT_EQ(strip->sizeDelta, (Vector2{4000, 200}));
}

TEST_F(SceneFileTest, ErrorsNameTheFileTheObjectAndTheFieldAndLeaveNothing) {
  struct Case {
    const char* json;
    const char* expect;
  };
  // The expected text is a part of the message, not the whole of it, so wording around it may
  // change. The last entry is cut off in the middle of the array to get past the field checks and
  // fail in the JSON parser.
  const Case cases[] = {
      {R"({"objects": [{"name": "P", "components": [{"$type": "Nope"}]}]})",
       "object 'P', component Nope: unknown component type"},
      {R"({"objects": [{"name": "P", "components": [{"$type": "Probe", "cont": 1}]}]})", "field 'cont'"},
      {R"({"objects": [{"name": "P", "components": [{"$type": "Probe", "count": "x"}]}]})",
       "field 'count': expected a whole number"},
      {R"({"objects": [{"name": "P", "components": [{"$type": "Probe", "other": "ghost"}]}]})",
       "no object with id 'ghost'"},
      {R"({"objects": [{"name": "P", "components": [{"$type": "Probe", "mode": "Warp"}]}]})", "unknown value 'Warp'"},
      {R"({"objects": [{"name": "P", "id": "x"}, {"name": "Q", "id": "x"}]})", "id 'x' is used twice"},
      {R"({"objects": [{"name": "P", "colour": 1}]})", "unknown key 'colour'"},
      {R"({"objects": [{"name": "P", "layer": 40}]})", "\"layer\" must be a whole number from 0 to 31"},
      {R"({"objects": [{"include": "test/missing.json"}]})", "test/missing.json: cannot read"},
      {R"({"objects": [)", "snippet.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    // Counted anew for each case. Several cases fail after a valid object P has been described, so
    // an equal count afterwards shows that no half-built object stays in the world.
    size_t before = world().objectCount();
    std::string error;
    EXPECT_TRUE(Build(c.json, &error).empty()) << c.json;
    EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
    EXPECT_EQ(world().objectCount(), before) << c.json;
  }
}

// Builds a chain of objects, each the child of the one before. The first loop opens an object and
// its children list, the second closes them in the same number. Nested(1) gives {"objects":
// [{"name": "n", "children": []}]}, so depth counts the objects from root to innermost.
std::string Nested(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Slips a level designer makes by hand (or a damaged download) are refused with their place,
// never taken as undefined numbers or a crash.
TEST_F(SceneFileTest, NumbersAndIdsOutOfTheirRangeAreRefusedWithThePlace) {
  auto dir = TempDir();
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the loader reads it. The file itself is valid, so the include and prefab cases can
  // fail only on their bad id.
  std::ofstream(dir / "one.json") << R"({"objects": [{"name": "Inner"}]})";
  std::string one = (dir / "one.json").string();
  // Holds std::string rather than const char*, because many of these texts are put together at run
  // time and a pointer into a temporary would dangle.
  struct Case {
    std::string json;
    std::string expect;
  };
  // Wraps the given fields in one object P with one Probe, so a case needs to spell out just the
  // value under test.
  auto probe = [](const std::string& fields) {
    return R"({"objects": [{"name": "P", "components": [{"$type": "Probe", )" + fields + "}]}]}";
  };
  // Some numbers would look valid after a careless conversion. 4294967297 is 2^32 + 1 and cut to
  // 32 bits becomes 1, a real Mode and a real layer; 18446744073709551615 is 2^64 - 1 and would
  // become -1. The value 3.4e38 still fits a float, so it checks the limit of 1e+06 rather than
  // float overflow. Depth 65 is one past the allowed 64, while 100000 would strain the stack of a
  // reader that recursed without a limit.
  const Case cases[] = {
      {R"({"objects": [{"id": 5, "include": ")" + one + R"("}]})", "object (unnamed): \"id\" must be text"},
      {R"({"objects": [{"id": ["x"], "prefab": ")" + one + R"("}]})", "\"id\" must be text"},
      {R"({"objects": [{"name": "Wall", "position": [1e308, 0]}]})",
       "object 'Wall': \"position\" must be [x, y] or [x, y, z] (1e+308 is beyond the limit of 1e+06"},
      {R"({"objects": [{"name": "Wall", "rotation": 3.4e38, "scale": [2, 1]}]})", "object 'Wall': \"rotation\""},
      {R"({"objects": [{"name": "Wall", "scale": 1e39}]})", "object 'Wall': \"scale\" must be"},
      {R"({"objects": [{"name": "Panel", "rect": {"size": [1e300, 1]}}]})", "rect \"size\" must be [x, y] (1e+300"},
      {probe(R"("speed": 1e308)"), "object 'P', component Probe, field 'speed': expected a number (1e+308 is beyond"},
      {probe(R"("point": [0, -2e6])"), "field 'point'"},
      {probe(R"("tint": [1, 1, 1e40])"), "field 'tint'"},
      {probe(R"("settings": {"distance": 1e300})"), "field 'settings'.distance: expected a number"},
      {probe(R"("count": 1e10)"), "field 'count': 1e+10 is not a whole number from -2147483648 to 2147483647"},
      {probe(R"("count": -1e300)"), "field 'count': -1e+300 is not a whole number"},
      {probe(R"("count": 2.5)"), "field 'count': 2.5 is not a whole number"},
      {probe(R"("count": 18446744073709551615)"), "field 'count'"},
      {probe(R"("mode": 4294967297)"), "field 'mode': out of range"},
      {R"({"objects": [{"name": "P", "layer": 4294967297}]})", "\"layer\" must be a whole number from 0 to 31"},
      {Nested(65), "snippet.json: objects nested more than 64 levels deep"},
      {Nested(100000), "snippet.json: objects nested more than 64 levels deep"},
  };
  for (const Case& c : cases) {
    size_t before = world().objectCount();
    std::string error;
    // Cut to 200 characters because the deepest case is about 2.9 million characters long: 100000
    // levels of 29 characters.
    EXPECT_TRUE(Build(c.json, &error).empty()) << c.json.substr(0, 200);
    EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
    EXPECT_EQ(world().objectCount(), before);
  }
  // What content really uses still loads: the deepest tree allowed, whole floats, big pages.
  std::string error;
  // Depth 64 is the limit itself and must pass, just as 65 must fail above.
  EXPECT_EQ(Build(Nested(64), &error).size(), 1u) << error;
  // Both values sit on the edge of what is accepted: 3.0 is written as a float but is whole, and
  // -1e6 is exactly at the limit for numbers.
  auto roots = Build(probe(R"("count": 3.0, "speed": -1e6)"), &error);
  ASSERT_EQ(roots.size(), 1u) << error;
  EXPECT_EQ(roots[0]->GetComponent<Probe>()->count, 3);
  // An exact comparison works here because a float holds one million without rounding.
  EXPECT_EQ(roots[0]->GetComponent<Probe>()->speed, -1e6f);
}

TEST_F(SceneFileTest, IncludedFilesAndPrefabsKeepTheirOwnIds) {
  auto dir = TempDir();
  {
    // The reference to "root" is meant within this file. It must not depend on what the including
    // file calls the object.
    std::ofstream(dir / "level.json") << R"({"objects": [{"id": "root", "name": "Level", "children": [
      {"id": "pin", "name": "Pin", "components": [{"$type": "Probe", "other": "root"}]}]}]})";
    std::ofstream(dir / "drop.json")
        << R"({"objects": [{"id": "d", "name": "Drop", "components": [{"$type": "Probe", "count": 1}]}]})";
  }
  std::string level = (dir / "level.json").string();
  std::string drop = (dir / "drop.json").string();
  std::string error;
  // The same level is included twice, so the ids "root" and "pin" occur twice without counting as
  // duplicates. From outside they are reached through the include's own id, as in "l2/pin".
  auto roots = Build(R"({"objects": [
      {"id": "l1", "include": ")" +
                         level + R"("},
      {"id": "l2", "include": ")" +
                         level + R"("},
      {"id": "tmpl", "prefab": ")" +
                         drop + R"(", "name": "WaterDrop", "active": false,
       "components": [{"$type": "Probe", "count": 7, "other": "l2/pin"}]},
      {"name": "GM", "components": [{"$type": "Probe", "list": ["l1", "l2", "tmpl"], "other": "l1/pin"}]}]})",
                     &error);
  ASSERT_EQ(roots.size(), 4u) << error;
  auto* gm = roots[3]->GetComponent<Probe>();
  // The id given to an include stands for the root object of the included file.
  EXPECT_EQ(gm->list[0].get(), roots[0]);
  EXPECT_EQ(gm->list[1].get(), roots[1]);
  EXPECT_EQ(gm->other.get(), roots[0]->FindChild("Pin"));
  // Each copy of the level points at its own root.
  EXPECT_EQ(roots[1]->FindChild("Pin")->GetComponent<Probe>()->other.get(), roots[1]);
  auto* tmpl = roots[2]->GetComponent<Probe>();
  EXPECT_EQ(roots[2]->name(), "WaterDrop");
  EXPECT_FALSE(roots[2]->activeSelf());
  // The prefab file says 1; the value given beside the prefab wins.
  EXPECT_EQ(tmpl->count, 7);
  EXPECT_EQ(tmpl->other.get(), roots[1]->FindChild("Pin"));
}

TEST_F(SceneFileTest, AJsonSceneLoadsAsynchronouslyThroughTheSceneManager) {
  auto dir = TempDir();
  std::string objects;
  // The comma goes before each object but the first, since JSON allows none at the end of a list.
  for (int i = 0; i < 400; ++i) objects += (i ? "," : "") + std::string(R"({"name": "o)") + std::to_string(i) + R"("})";
  std::ofstream(dir / "big.json") << R"({"objects": [)" + objects + "]}";
  auto& sm = world().scenes();
  std::string path = (dir / "big.json").string();
  // The lambda takes its own copy of the path, as the manager may call it later than this
  // statement.
  sm.AddScene("Big", [path] { return scene::MakeJsonSceneJob(path); });
  auto op = sm.LoadSceneAsync("Big");
  int frames = 0;
  float last = 0;
  // The cap of 50 frames turns a load that never finishes into a failed check below instead of an
  // endless loop.
  while (!op->isDone() && frames < 50) {
    Frames(1);
    // Progress may stand still between frames but must not go back.
    EXPECT_GE(op->progress(), last);
    last = op->progress();
    ++frames;
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_GT(frames, 3);  // several slices, not one
  // This is the last object in the file, so finding it shows that the list was built to its end.
  EXPECT_NE(GameObject::Find("o399"), nullptr);
}

}  // namespace
