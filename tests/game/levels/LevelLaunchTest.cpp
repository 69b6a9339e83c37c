// Starting the game: the loading bar, and the level-entry page that opens the game at a
// typed level.
#include <gtest/gtest.h>

#include "base/GameEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/levels/LaunchLoading.h"
#include "game/levels/SetLevel.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// Registers a small scene under the game's scene name and counts its loads, which is how the tests
// see whether the loading bar or the level-entry page really opened the game. The level-entry
// tests build on the same counter and also read the saved level. A requested load needs a frame to
// happen, so the count is read only after time or frames have run.
class LaunchTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto& sm = world().scenes();
    sm.AddScene("MainGame_New", [] { return MakeFunctionJob([] { GameObject::Create("GameRoot"); }); });
    sm.SubscribeSceneLoaded([this](const std::string& name, int) { gameLoads += name == "MainGame_New"; });
  }
  int gameLoads = 0;
};

TEST_F(LaunchTest, TheFullBarAsksForTheGameSceneOnce) {
  GameObject* screen = GameObject::CreateUI("LoadingScreen");
  DontDestroyOnLoad(screen);  // the loading screen outlives the load, so the bar stays full
  screen->SetActive(false);   // set up like a scene file: fields first, then creation
  Image* bar = GameObject::CreateUI("Bar", screen)->AddComponent<Image>();
  // Starts away from 0 to show that switching the screen on empties the bar.
  bar->setFillAmount(0.7f);
  auto* loading = screen->AddComponent<LaunchLoading>();
  loading->loadingBar = bar;
  screen->SetActive(true);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  // The bar fills evenly over five seconds: half at 2.5 s, not quite full at 4.95 s, and the load
  // has been counted by 5.05 s.
  Advance(2.5);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.01f);
  Advance(2.45);
  EXPECT_EQ(gameLoads, 0);
  Advance(0.1);
  EXPECT_EQ(gameLoads, 1);
  EXPECT_TRUE(loading->stopLoading);
  // The bar stays full and alive for three more seconds, so a request repeated while it is full
  // would raise the count.
  Advance(3);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  EXPECT_EQ(gameLoads, 1);
  EXPECT_EQ(SceneLoader::GetActiveScene().name(), "MainGame_New");
}

class SetLevelTest : public LaunchTest {
 protected:
  SetLevel* MakePage() {
    GameObject* page = GameObject::CreateUI("SetLevelPage");
    auto* s = page->AddComponent<SetLevel>();
    // The highest level accepted, and the upper number in the refusal message.
    s->levelCount = 30;
    s->inField = GameObject::CreateUI("Field", page)->AddComponent<InputField>();
    s->message = GameObject::CreateUI("Message", page)->AddComponent<Text>();
    s->startButton = GameObject::CreateUI("Start", page)->AddComponent<Button>();
    return s;
  }
};

TEST_F(SetLevelTest, OnlyALevelOfTheListIsSavedAndOpened) {
  struct Case {
    const char* typed;
    int level;  // 0: refused
  };
  // A whole number from 1 to 30 is accepted; spaces around it, a plus sign and leading zeros don't
  // matter, so 007 opens level 7. The two long numbers exceed 32 and 64 bits and must be refused,
  // not wrapped into the range.
  const Case cases[] = {
      {"7", 7},
      {"1", 1},
      {"30", 30},
      {" 12 ", 12},
      {"+4", 4},
      {"007", 7},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"3.5", 0},
      {"1e3", 0},
      {"12abc", 0},
      {"-", 0},
      {"-2", 0},
      {"0", 0},
      {"-0", 0},
      {"31", 0},
      {"99999999999", 0},
      {"99999999999999999999999", 0},
      {"\xd9\xa3", 0},  // a digit from another script
  };
  for (const Case& c : cases) {
    // No accepted case gives 5, so a 5 afterwards means that nothing was written.
    PlayerPrefs::SetInt(GameEnums::levelsCompleted, 5);
    int before = gameLoads;
    SetLevel* page = MakePage();
    Frames(1);  // Start wires the button
    page->inField->setText(c.typed);
    // The old text must go in both outcomes: an accepted level clears it, a refused one puts the
    // allowed range there.
    page->message->setText("old note");
    page->startButton->onClick.Invoke();
    // Copied before the frame runs, because the load takes the page and its message away.
    std::string note = page->message->text();
    Frames(1);  // a requested load happens here
    if (c.level) {
      EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted), c.level) << '"' << c.typed << '"';
      EXPECT_EQ(gameLoads, before + 1) << '"' << c.typed << '"';
      EXPECT_EQ(note, "") << '"' << c.typed << '"';
    } else {
      EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted), 5) << '"' << c.typed << '"';
      EXPECT_EQ(gameLoads, before) << '"' << c.typed << '"';
      EXPECT_NE(note.find("from 1 to 30"), std::string::npos) << '"' << c.typed << "\": " << note;
      // A refused level loads nothing, so the page would still be there in the next case.
      Destroy(page->gameObject());
      Frames(1);
    }
  }
}

TEST_F(SetLevelTest, APageWithoutALevelCountTakesNothing) {
  SetLevel* page = MakePage();
  page->levelCount = 0;
  page->inField->setText("1");
  // Called directly, without the button or a frame for Start. With a count of 0 even level 1 is
  // out of range, and a null field must be survived as well.
  page->StartWithLevel(page->inField.get());
  page->StartWithLevel(nullptr);
  Frames(1);
  EXPECT_FALSE(PlayerPrefs::HasKey(GameEnums::levelsCompleted));
  EXPECT_EQ(gameLoads, 0);
  EXPECT_FALSE(page->message->text().empty());
}

}  // namespace
