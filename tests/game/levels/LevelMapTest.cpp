// The level map page: open and locked buttons, the strip scrolled to the player's level,
// and the promotion links.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/GameEnums.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelSelectionHandler.h"
#include "support/GameFixture.h"

using namespace engine;
using BaseGame::LevelSelectionHandler;

namespace {

// The shipped levels, as the game scene lists them: one a file.
int LevelFileCount() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(scene::ContentPath("levels"))) {
    std::string name = e.path().filename().string();
    n += name.rfind("level", 0) == 0 && e.path().extension() == ".json";
  }
  return n;
}

class LevelMapTest : public testing_support::GameFixture {
 protected:
  // The shipped page under a screen canvas.
  LevelSelectionHandler* LoadMap() {
    std::string json = R"({"objects": [{"name": "Canvas", "rect": {"size": [1080, 1920]},
        "components": [{"$type": "Canvas"}], "children": [{"id": "page", "include": ")" +
                       scene::ContentPath("pages/level_map.json") + R"("}]}]})";
    std::string error;
    auto roots = scene::BuildFromJson(json, "level_map_test.json", nullptr, &error);
    EXPECT_EQ(roots.size(), 1u) << error;
    if (roots.empty()) return nullptr;
    GameObject* map = roots[0]->FindChild("LevelMap");
    return map ? map->GetComponent<LevelSelectionHandler>() : nullptr;
  }
  static bool ChildOn(Button* b, const char* name) { return b->gameObject()->FindChild(name)->activeSelf(); }
  static float ScreenCentreX(Button* b) {
    Vector3 c[4];
    b->gameObject()->rectTransform()->GetWorldCorners(c);
    return (c[0].x + c[2].x) / 2;
  }
};

TEST_F(LevelMapTest, ButtonsOpenUpToTheSavedLevelAndTheStripBringsItIntoView) {
  struct Case {
    int saved;  // 0: nothing saved
    int open;
    float stripX;
  };
  // A button for every level; the last one scrolls into view like the others.
  const int levels = LevelFileCount();
  ASSERT_GE(levels, 30);
  const float lastX = static_cast<float>(3244 - 384 * levels);
  for (Case c :
       {Case{0, 1, 2860}, Case{10, 10, -596}, Case{20, 20, -4436}, Case{30, 30, -8276}, Case{levels, levels, lastX}}) {
    PlayerPrefs::DeleteAll();
    if (c.saved) PlayerPrefs::SetInt(GameEnums::levelsCompleted, c.saved);
    LevelSelectionHandler* map = LoadMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->lvlButtons.size(), static_cast<size_t>(levels));
    Frames(1);  // Start
    EXPECT_EQ(LevelSelectionHandler::unlockedLevels, c.open);
    for (int i = 0; i < levels; ++i) {
      Button* b = map->lvlButtons[i].get();
      bool open = i < c.open;
      EXPECT_EQ(b->interactable(), open) << c.saved << " button " << i;
      EXPECT_EQ(ChildOn(b, "lock"), !open) << c.saved << " button " << i;
      EXPECT_EQ(ChildOn(b, "select"), open) << c.saved << " button " << i;
      EXPECT_EQ(b->gameObject()->FindChild("names/lName")->GetComponent<Text>()->text(),
                "Level " + std::to_string(i + 1));
    }
    // The strip moves a second after the map starts, keeping its height.
    RectTransform* strip = map->levelSlider.get();
    strip->setAnchoredPosition({strip->anchoredPosition().x, 40});
    Advance(0.9);
    EXPECT_FLOAT_EQ(strip->anchoredPosition().x, 2860);
    Advance(0.2);
    EXPECT_FLOAT_EQ(strip->anchoredPosition().x, c.stripX) << c.saved;
    EXPECT_FLOAT_EQ(strip->anchoredPosition().y, 40);
    Frames(1);  // canvas layout
    // The highest open level sits in the middle of the screen.
    EXPECT_NEAR(ScreenCentreX(map->lvlButtons[c.open - 1].get()), Screen::width() / 2.0f, 0.5f) << c.saved;
    Destroy(map->gameObject()->parent());
    Frames(1);
  }
}

TEST_F(LevelMapTest, MissingButtonsAndChildrenAreSkipped) {
  auto* map = GameObject::Create("Map")->AddComponent<LevelSelectionHandler>();
  Button* bare = GameObject::CreateUI("Bare")->AddComponent<Button>();  // no label, lock or select
  map->lvlButtons = {Ref<Button>(), Ref<Button>(bare)};
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 1);
  Frames(1);
  EXPECT_FALSE(bare->interactable());
  Advance(1.1);  // no strip: nothing moves, nothing breaks
}

TEST_F(LevelMapTest, PromotionButtonsOpenTheirLinkAndNothingElse) {
  auto* map = GameObject::Create("Map")->AddComponent<LevelSelectionHandler>();
  map->adLinks = {"https://apps.example.com/a", "market://details?id=com.example.b",
                  "https://apps.example.com/c", "https://apps.example.com/a",
                  "javascript:alert(1)",        "https://apps.example.com/c;reboot"};
  for (int i : {1, -1, 6, 1000, 4, 5, 2}) map->AdClick(i);
  const auto& opened = eng().platform().sandbox().openedLinks();
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.example.b", "https://apps.example.com/c"}));
}

}  // namespace
