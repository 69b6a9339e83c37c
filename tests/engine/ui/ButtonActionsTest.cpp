// Buttons wired to component methods in scene files.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Builds a small scene whose button is wired by id and method name to a Panel, then fires the
// click event directly. Panel's methods append a line to heard, so one list shows which calls ran,
// in what order and with which arguments.
struct Panel : Component {
  std::vector<std::string> heard;
  void Next() { heard.push_back("next"); }
  void Show(int i) { heard.push_back("show " + std::to_string(i)); }
  void Say(const std::string& s) { heard.push_back("say " + s); }
  // Writes "none" for a null pointer, so a lost argument shows up in the list instead of crashing.
  void Pick(Transform* t) { heard.push_back("pick " + (t ? t->gameObject()->name() : std::string("none"))); }
  void Tap(Button* b) { heard.push_back(std::string("tap ") + (b ? b->name() : "none")); }
  // The engine:: prefix is needed because this function's own name hides the template inside the
  // class.
  static void Actions(engine::Actions<Panel>& a) {
    a("Next", &Panel::Next)("Show", &Panel::Show)("Say", &Panel::Say)("Pick", &Panel::Pick)("Tap", &Panel::Tap);
  }
};

using ButtonActionsTest = testing_support::EngineFixture;

TEST_F(ButtonActionsTest, AClickRunsTheWiredCallsInOrderWithTheirArguments) {
  ComponentRegistry::Add<Panel>("Panel");
  std::string error;
  // One id serves two argument types: "chest" arrives as a Transform* and "btn" as a Button*. The
  // class prefix in "Panel.Show" is optional.
  auto roots = scene::BuildFromJson(R"({"objects": [
    {"id": "panel", "name": "Panel", "components": [{"$type": "Panel"}]},
    {"id": "chest", "name": "Chest3"},
    {"id": "btn", "name": "Btn", "components": [{"$type": "Button"}, {"$type": "ButtonActions", "onClick": [
      {"target": "panel", "method": "Next"},
      {"target": "panel", "method": "Panel.Show", "intArg": 3},
      {"target": "panel", "method": "Say", "stringArg": "hi"},
      {"target": "panel", "method": "Pick", "objectArg": "chest"},
      {"target": "panel", "method": "Tap", "objectArg": "btn"},
      {"target": "panel", "method": "Missing"}]}]}]})",
                                    "buttons.json", nullptr, &error);
  ASSERT_EQ(roots.size(), 3u) << "error: " << error;
  // The last wired call names a method Panel does not offer, so logging is off while it runs.
  Log::SetQuiet(true);
  roots[2]->GetComponent<Button>()->onClick.Invoke();
  Log::SetQuiet(false);
  // The missing method adds nothing and does not disturb the five calls before it.
  EXPECT_EQ(roots[0]->GetComponent<Panel>()->heard,
            (std::vector<std::string>{"next", "show 3", "say hi", "pick Chest3", "tap Btn"}));
}

}  // namespace
