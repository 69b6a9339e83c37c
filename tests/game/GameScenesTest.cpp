// The shipped scenes played as a player meets them: the start-up scene hands over to the
// menu, the menu's buttons lead through the loading bar into the game, a level is won with
// taps on its pins and the next one follows, a wrong pin loses, and the game scene holds
// what the level code expects of it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AdController.h"
#include "app/AdManager.h"
#include "app/WelcomePageHandler.h"
#include "base/GameEnums.h"
#include "base/StoreManager.h"
#include "collection/UpgradeHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/actors/ChestHandler.h"
#include "game/actors/Fish.h"
#include "game/actors/FishesHandler.h"
#include "game/levels/GameManager.h"
#include "game/levels/HelpHandler.h"
#include "game/levels/LevelSelectionHandler.h"
#include "game/levels/SetLevel.h"
#include "game/levels/Timer.h"
#include "game/liquids/WaterCreator.h"
#include "game/liquids/WaterTrigger.h"
#include "game/mechanisms/PinPuller.h"
#include "rewards/CallbacksController.h"
#include "rewards/CoinsAddedPopUp.h"
#include "sound/SoundManager.h"
#include "support/GameFixture.h"
#include "ui/UIHandlerBase.h"
#include "ui/UiHandler.h"

using namespace engine;
using BaseGame::GameManager;
using BaseGame::LevelSelectionHandler;

namespace {

class GameScenesTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::string err;
    ASSERT_TRUE(scene::RegisterBuildList(world().scenes(), &err)) << err;
  }

  void Load(const std::string& name) {
    std::string err;
    int index = world().scenes().BuildIndexOf(name);
    ASSERT_GE(index, 0) << name;
    ASSERT_TRUE(world().scenes().LoadNow(index, &err)) << err;
  }
  std::string Scene() { return SceneLoader::GetActiveScene().name(); }

  // A tap in the middle of an interface element, through the input and the hit test.
  void TapUi(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    ASSERT_TRUE(g) << name;
    Vector3 c[4];
    g->rectTransform()->GetWorldCorners(c);
    TapPixel({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    Frames(3);
  }
  // A tap on a world point through the level's pin camera, as a finger on the screen.
  void TapWorld(Vector2 p) {
    Camera* cam = GameManager::Instance->PinMoveCamera.get();
    ASSERT_TRUE(cam);
    TapPixel(cam->WorldToScreenPoint({p.x, p.y, 0}).xy());
    Frames(2);
  }
  GameObject* Pin(const std::string& name) {
    GameObject* level = GameManager::Instance->activeLevel();
    return level ? level->FindChild(name) : nullptr;
  }
  bool PageUp(int i) {
    UIHandlerBase* ui = UIHandlerBase::Instance.get();
    return ui && i < static_cast<int>(ui->pages.size()) && ui->pages[i] && ui->pages[i]->activeSelf();
  }
  double RunUntil(const std::function<bool()>& done, double seconds) {
    double start = world().clock().time();
    for (int i = 0; i < seconds * 60 && !done(); ++i) Frames(1);
    return world().clock().time() - start;
  }
};

// The start-up scene holds the app for the whole run: on a first start the welcome page,
// after ACCEPT the menu; everything app-wide is still there in the menu.
TEST_F(GameScenesTest, TheStartUpSceneHoldsTheAppAndGoesOnToTheMenu) {
  ASSERT_EQ(world().scenes().BuildIndexOf("Menu"), 1);
  std::string err;
  ASSERT_TRUE(world().scenes().LoadNow(0, &err)) << err;
  Frames(2);
  ASSERT_TRUE(WelcomePageHandler::instance);
  EXPECT_TRUE(WelcomePageHandler::instance->gameObject()->activeSelf());
  RunUntil([&] { return Scene() == "Menu"; }, 6);
  EXPECT_NE(Scene(), "Menu") << "nothing goes on before the welcome page is answered";
  WelcomePageHandler::instance->Acceptbuttonclicked();
  RunUntil([&] { return Scene() == "Menu"; }, 6);
  EXPECT_EQ(Scene(), "Menu");
  ASSERT_TRUE(LevelSelectionHandler::Instance);
  ASSERT_TRUE(AdManager::instance);
  AdManager* am = AdManager::instance.get();
  EXPECT_TRUE(AdController::instance);
  EXPECT_TRUE(CoinsAddedPopUp::instance);
  EXPECT_TRUE(CallbacksController::instance);
  for (auto* obj : {&am->Loading, &am->ToastObj, &am->ParticlesCamera, &am->Upgrades_N_Camera}) {
    ASSERT_TRUE(*obj);
    EXPECT_FALSE((*obj)->activeSelf()) << (*obj)->name();
  }
  ASSERT_TRUE(am->LoadingTxt && am->LoadingBar && am->ToastMsg);
  EXPECT_EQ(am->LoadingTxt->text(), "Loading 100%");
  EXPECT_FLOAT_EQ(am->LoadingBar->fillAmount(), 1);
}

TEST_F(GameScenesTest, TheGameSceneHoldsWhatTheLevelCodeExpects) {
  Load("MainGame_New");
  GameManager* gm = GameManager::Instance.get();
  ASSERT_TRUE(gm);
  ASSERT_GE(gm->levelsList.size(), 10u);
  EXPECT_FLOAT_EQ(gm->PinMoveCamera->orthographicSize(), 9.6f);
  for (auto* fx : {&gm->lavaEffect, &gm->lavaWaterContactEffect, &gm->blastEffect, &gm->waterSplashEffect}) {
    ASSERT_TRUE(*fx);
    EXPECT_FALSE((*fx)->activeInHierarchy()) << (*fx)->name() << " is a template";
    ASSERT_TRUE((*fx)->GetComponent<ParticleSystem>()) << (*fx)->name();
    EXPECT_FALSE((*fx)->GetComponent<ParticleSystem>()->main.looping) << (*fx)->name() << " plays once";
  }
  UIHandlerBase* ui = UIHandlerBase::Instance.get();
  ASSERT_TRUE(ui);
  EXPECT_EQ(gm->uiHandler(), ui);
  // Pages 0 to 7 of the page table, then the key chest page.
  ASSERT_EQ(ui->pages.size(), 9u);
  for (int i : {0, 1, 2, 3, 4, 6, 7, 8}) EXPECT_TRUE(ui->pages[i]) << "page " << i;
  EXPECT_TRUE(ui->pages[GamePages::kFishSelectionPage]->GetComponent<BaseGame::UpgradeHandler>());
  EXPECT_TRUE(ui->pages[8]->GetComponent<ChestHandler>());
  ASSERT_TRUE(HelpHandler::Instance);
  // One overlay for every hint level, the original tutorial's six first.
  const HelpHandler& hints = *HelpHandler::Instance;
  ASSERT_EQ(hints.helps.size(), hints.hintLevels.size());
  ASSERT_GE(hints.hintLevels.size(), 6u);
  EXPECT_EQ(std::vector<int>(hints.hintLevels.begin(), hints.hintLevels.begin() + 6),
            (std::vector<int>{1, 2, 3, 5, 11, 21}));
  for (size_t i = 0; i < hints.helps.size(); ++i) EXPECT_TRUE(hints.helps[i]) << "hint " << i;
  // The level clock is part of the HUD: it comes and goes with the HUD page.
  Frames(3);
  ASSERT_TRUE(BaseGame::Timer::Instance);
  EXPECT_EQ(BaseGame::Timer::Instance->transform()->parent()->gameObject(), ui->pages[GamePages::kHudPage].get());

  SoundManager* s = SoundManager::obj.get();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->source3clips.size(), 4u);
  EXPECT_EQ(s->source3clips[1].name(), "sfx_pin");
  EXPECT_EQ(s->source3clips[3].name(), "sfx_sad");
  ASSERT_EQ(s->source2clips.size(), 2u);
  EXPECT_EQ(s->source2clips[0].name(), "sfx_success");
  EXPECT_EQ(s->bg_music_clip.size(), 3u);

  // Only the level being played is on; every level has a collection area (some have more,
  // whose water counts together) and its drops under "Water" (and "Lava"), where the areas
  // count them.
  std::set<GameObject*> seen;
  for (size_t i = 0; i < gm->levelsList.size(); ++i) {
    GameObject* level = gm->levelsList[i].get();
    ASSERT_TRUE(level) << "level " << i + 1;
    EXPECT_TRUE(seen.insert(level).second) << "level " << i + 1 << " is listed twice";
    EXPECT_EQ(level->activeSelf(), i == 0) << "level " << i + 1;
    std::vector<WaterTrigger*> areas;
    level->GetComponentsInChildren(areas, true);
    EXPECT_GE(areas.size(), 1u) << "level " << i + 1;
    std::vector<WaterCreator*> creators;
    level->GetComponentsInChildren(creators, true);
    EXPECT_FALSE(creators.empty()) << "level " << i + 1;
    for (WaterCreator* c : creators) {
      bool water = c->_liquidType == WaterCreator::liquidType::water;
      bool under = false;
      for (GameObject* g = c->gameObject(); g; g = g->parent())
        under = under || g->name() == (water ? "Water" : "Lava");
      EXPECT_TRUE(under) << "level " << i + 1 << ": " << c->gameObject()->name();
    }
  }
}

TEST_F(GameScenesTest, EveryLevelStartsWithItsFishAndItsDrops) {
  Load("MainGame_New");
  int count = static_cast<int>(GameManager::Instance->levelsList.size());
  for (int level = 1; level <= count; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayerPrefs::SetInt(GameEnums::levelsCompleted, level);
    Load("MainGame_New");
    Advance(1.1);
    GameManager* gm = GameManager::Instance.get();
    EXPECT_EQ(LevelSelectionHandler::currentLevel, level);
    ASSERT_TRUE(gm->fish);
    EXPECT_TRUE(gm->fish->gameObject()->activeInHierarchy());
    EXPECT_TRUE(GameManager::gameActive);
    EXPECT_GT(WaterTrigger::totalWaterDrops, 40);
    // The drop budget of a level.
    std::vector<Rigidbody2D*> bodies;
    gm->activeLevel()->GetComponentsInChildren(bodies);
    EXPECT_LE(bodies.size(), 400u);
    EXPECT_FALSE(WaterTrigger::isSuccess);
  }
}

TEST_F(GameScenesTest, PlayGoesThroughTheLoadingBarIntoTheSavedLevel) {
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 2);
  Load("Menu");
  Advance(1);
  TapUi("PlayButton");
  EXPECT_TRUE(GameObject::Find("LaunchPage"));
  Advance(3);
  EXPECT_EQ(Scene(), "Menu") << "the bar takes five seconds";
  RunUntil([&] { return Scene() == "MainGame_New"; }, 3);
  ASSERT_EQ(Scene(), "MainGame_New");
  Frames(2);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 2);
  EXPECT_TRUE(GameManager::Instance->levelsList[1]->activeSelf());
}

TEST_F(GameScenesTest, AnOpenLevelOnTheMapLeadsIntoTheGameAsPlayDoes) {
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 3);
  Load("Menu");
  Advance(1.2);  // the strip has scrolled level 3 into view
  // The map shows which level a tap opens: level 3's node alone is marked, the ones before
  // it are ticked, and PLAY names it.
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    GameObject* node = GameObject::Find("Level" + std::to_string(level));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->FindChild("current")->activeSelf(), level == 3);
    EXPECT_EQ(node->FindChild("done")->activeSelf(), level < 3);
  }
  EXPECT_EQ(GameObject::Find("PlayButton")->FindChild("Label")->GetComponent<Text>()->text(), "LEVEL 3");
  TapUi("Level4");  // locked
  EXPECT_FALSE(GameObject::Find("LaunchPage"));
  TapUi("Level2");
  EXPECT_TRUE(GameObject::Find("LaunchPage"));
  RunUntil([&] { return Scene() == "MainGame_New"; }, 7);
  ASSERT_EQ(Scene(), "MainGame_New");
  Frames(2);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 3) << "the game plays the saved level";
}

TEST_F(GameScenesTest, TheSettingsPageSwitchesTheMusicOffAndSavesIt) {
  Load("Menu");
  Advance(1);
  TapUi("SettingsButton");
  Advance(1);
  ASSERT_TRUE(GameObject::Find("SettingsPage"));
  TapUi("MusicToggle");
  EXPECT_TRUE(SoundManager::ismutemusic);
  EXPECT_EQ(PlayerPrefs::GetInt(SoundManager::kMusicKey, 1), 0);
  TapUi("MusicToggle");
  EXPECT_FALSE(SoundManager::ismutemusic);
  TapUi("CloseButton");
  Advance(1);
  EXPECT_FALSE(GameObject::Find("SettingsPage"));
  EXPECT_TRUE(GameObject::Find("MapPage"));
}

TEST_F(GameScenesTest, TheLevelEntrySceneOpensTheGameAtATypedLevel) {
  Load("MainGame_New");
  int levels = static_cast<int>(GameManager::Instance->levelsList.size());
  Load("Menu");
  Advance(1);
  TapUi("LevelEntryButton");
  Frames(2);
  ASSERT_EQ(Scene(), "SetLevel");
  Frames(2);
  SetLevel* entry = GameObject::Find("SetLevelUI")->GetComponent<SetLevel>();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->levelCount, levels) << "the entry page takes every level and no more";
  entry->inField->setText("3");
  TapUi("StartButton");
  Frames(2);
  ASSERT_EQ(Scene(), "MainGame_New");
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 3);

  // The page's back button returns to the menu with nothing saved.
  Load("Menu");
  Advance(1);
  TapUi("LevelEntryButton");
  Frames(4);
  ASSERT_EQ(Scene(), "SetLevel");
  TapUi("BackButton");
  Frames(2);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1), 3);
}

TEST_F(GameScenesTest, LevelOneIsWonWithOneTapAndTheNextLevelFollows) {
  Load("MainGame_New");
  Advance(1.1);
  EXPECT_TRUE(GameObject::Find("Hint1")) << "level 1 shows its hint";
  GameObject* pin = Pin("Pin1");
  ASSERT_TRUE(pin);
  TapWorld({-2.45f, 0.6f});  // the pin's ring
  EXPECT_TRUE(pin->GetComponent<PinPuller>()->_switch);
  EXPECT_FALSE(GameObject::Find("Hint1")) << "the first pin used dismisses the hint";
  RunUntil([] { return WaterTrigger::isSuccess; }, 5);
  ASSERT_TRUE(WaterTrigger::isSuccess);
  RunUntil([&] { return PageUp(2); }, 8);
  ASSERT_TRUE(PageUp(2));
  EXPECT_GE(UIHandlerBase::starsCollected, 2);
  Advance(3);
  TapUi("NextButton");
  RunUntil([&] { return LevelSelectionHandler::currentLevel == 2; }, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1), 2);
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_TRUE(GameManager::Instance->levelsList[1]->activeSelf());
  EXPECT_FALSE(GameManager::Instance->levelsList[0]->activeSelf());
}

TEST_F(GameScenesTest, TheLavaPinOfLevelTwoLosesAndRetryPlaysItAgain) {
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 2);
  FishesHandler::selectedFish = 2;
  Load("MainGame_New");
  Advance(1.1);
  TapWorld({1.35f, 0.4f});  // the lava tank's ring
  RunUntil([&] { return PageUp(1); }, 5);
  ASSERT_TRUE(PageUp(1));
  EXPECT_FALSE(WaterTrigger::isSuccess);
  // A loss earns no score and no coins: those rows are not shown, and the time row counts
  // up as the page arrives. The wallet's counter shows a balance, without a plus.
  UIHandlerBase* ui = UIHandlerBase::Instance.get();
  ASSERT_EQ(ui->failRows.size(), 3u);
  EXPECT_FALSE(ui->failRows[0]->activeSelf());
  EXPECT_FALSE(ui->failRows[1]->activeSelf());
  EXPECT_TRUE(ui->failRows[2]->activeSelf());
  // The failed page shows the fish in play, sad.
  Frames(2);
  for (int k : {0, 2}) {
    GameObject* f = GameObject::Find("LfFish" + std::to_string(k));
    EXPECT_EQ(f != nullptr, k == 2) << k;
    if (f) {
      EXPECT_EQ(f->GetComponent<Image>()->sprite().name(), "fish2_sad");
    }
  }
  int spent = BaseGame::Timer::TimeSpent();
  EXPECT_GE(spent, 2);
  Advance(1.5);
  EXPECT_NE(ui->textfields[6]->text(), "0 Sec") << "counting";
  Advance(1.5);
  EXPECT_EQ(ui->textfields[6]->text(), std::to_string(spent) + " Sec");
  std::string wallet = GameObject::Find("LfCounterText")->GetComponent<Text>()->text();
  EXPECT_EQ(wallet, std::to_string(StoreManager::GetCoins()));
  TapUi("RetryButton");
  RunUntil([] { return GameManager::Instance && !GameManager::isPause; }, 2);
  Advance(1.1);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 2);
  EXPECT_TRUE(GameManager::gameActive);
  EXPECT_EQ(GameManager::Instance->levelWaterTrigger()->lavaDropsFilled, 0);
}

TEST_F(GameScenesTest, ALevelIsPlayedAfreshFromTheHudsRestartButtonOrFromThePausePage) {
  // A level tapped in the wrong order can stay undecided for good; both ways out start it
  // again with its pins back in place and the clock running.
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 14);
  for (const char* way : {"hud", "pause"}) {
    SCOPED_TRACE(way);
    Load("MainGame_New");
    Advance(1.5);
    GameObject* pin = Pin("WaterPin");
    ASSERT_TRUE(pin);
    pin->GetComponent<PinPuller>()->_switch = true;  // a pin already used
    GameManager* before = GameManager::Instance.get();
    if (std::string(way) == "hud") {
      TapUi("RestartButton");
    } else {
      TapUi("PauseButton");
      Advance(1);
      EXPECT_EQ(Time::timeScale(), 0.0f);
      TapUi("RetryButton");
    }
    RunUntil([&] { return GameManager::Instance && GameManager::Instance.get() != before; }, 2);
    ASSERT_NE(GameManager::Instance.get(), before) << "the scene was loaded again";
    Advance(1.5);
    EXPECT_EQ(LevelSelectionHandler::currentLevel, 14);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameManager::isPause);
    EXPECT_TRUE(GameManager::gameActive);
    EXPECT_TRUE(PageUp(0));
    EXPECT_FALSE(Pin("WaterPin")->GetComponent<PinPuller>()->_switch);
  }
}

TEST_F(GameScenesTest, TheLevelAfterATriggerLevelCountsDownAndTheOneAfterThatCountsUpAgain) {
  // The clock on the shipped HUD: level 11 is the bonus level after level 10, and level 52
  // the one after level 51. Level 52's crab ends it untouched, and the clock with it.
  auto clockAfter = [&](double seconds) {
    Advance(seconds);
    return BaseGame::Timer::Instance->_timerTxt->text();
  };
  struct Case {
    int trigger;
    bool idlesToNought;
  };
  for (auto [trigger, idlesToNought] : {Case{10, true}, Case{51, false}}) {
    SCOPED_TRACE("after level " + std::to_string(trigger));
    GameManager::isBonusLevel = false;
    PlayerPrefs::SetInt(GameEnums::levelsCompleted, trigger);
    Load("MainGame_New");
    ASSERT_EQ(LevelSelectionHandler::currentLevel, trigger);
    EXPECT_EQ(clockAfter(3), "00:03");
    static_cast<UiHandler*>(UIHandlerBase::Instance.get())->NextLevel();
    Frames(2);
    ASSERT_EQ(LevelSelectionHandler::currentLevel, trigger + 1);
    std::string shown = clockAfter(3);
    int length = BaseGame::Timer::Instance->totalseconds;
    EXPECT_GE(length, 30) << "a countdown the player can play in";
    EXPECT_EQ(shown, BaseGame::Timer::Format(length - 3));
    if (idlesToNought) {
      EXPECT_EQ(clockAfter(length), "00:00") << "it stops at nought";
    }

    static_cast<UiHandler*>(UIHandlerBase::Instance.get())->NextLevel();
    Frames(2);
    ASSERT_EQ(LevelSelectionHandler::currentLevel, trigger + 2);
    EXPECT_EQ(clockAfter(4), "00:04") << "the bonus level is over";
  }
}

TEST_F(GameScenesTest, ThePopUpsAroundTheLevelsAreInTheSceneAndLeadOn) {
  Load("MainGame_New");
  int last = static_cast<int>(GameManager::Instance->levelsList.size());
  auto up = [](const char* name) {
    GameObject* g = GameObject::Find(name);
    return g && g->activeInHierarchy();
  };

  // Past the last level NEXT tells the player more levels are coming, and its buttons work.
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, last);
  Load("MainGame_New");
  Advance(1.5);
  eng().input().KeyDown(KeyCode::F);
  Frames(1);
  eng().input().KeyUp(KeyCode::F);
  RunUntil([&] { return PageUp(2); }, 10);
  Advance(4);
  TapUi("NextButton");
  EXPECT_TRUE(up("ComingSoonPopup"));
  GameManager* before = GameManager::Instance.get();
  TapUi("ComingSoonReplay");
  RunUntil([&] { return GameManager::Instance && GameManager::Instance.get() != before; }, 2);
  EXPECT_NE(GameManager::Instance.get(), before);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, last);
  EXPECT_FALSE(up("ComingSoonPopup"));

  // A skipped level says so for the two seconds before the next one loads.
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 4);
  Load("MainGame_New");
  Advance(1.5);
  UIHandlerBase* ui = UIHandlerBase::Instance.get();
  ui->StartCoroutine(static_cast<UiHandler*>(ui)->SkipLevelRoutine());
  Frames(1);
  EXPECT_TRUE(up("LevelSkippedInfo"));
  RunUntil([&] { return LevelSelectionHandler::currentLevel == 5; }, 3);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 5);

  // The pause page opens the how-to-play panel, which closes back to it.
  Advance(1.5);
  TapUi("PauseButton");
  Advance(1);
  TapUi("HelpButton");
  EXPECT_TRUE(up("HelpPanel"));
  TapUi("GotItButton");
  EXPECT_FALSE(up("HelpPanel"));
  TapUi("ResumeButton");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(GameManager::isPause);
}

TEST_F(GameScenesTest, AFishTheWalletCannotPayForShakesItsPriceAndSaysWhy) {
  PlayerPrefs::SetInt(GameEnums::fishesAvailable, 2);  // play has reached fish 1
  StoreManager::AddCoins(500, false);
  Load("MainGame_New");
  Advance(1.5);
  TapUi("FishButton");
  Advance(1.5);
  TapUi("FishItem1");
  GameObject* price = GameObject::Find("PriceButton");
  ASSERT_TRUE(price);
  float rest = price->transform()->localPosition().x;
  TapUi("PriceButton");
  EXPECT_TRUE(GameObject::Find("NotEnoughCoins")) << "the page says why";
  Advance(0.05);
  EXPECT_NE(price->transform()->localPosition().x, rest) << "the price button shakes";
  TapUi("PriceButton");  // again while it shakes
  Advance(2);
  EXPECT_FLOAT_EQ(price->transform()->localPosition().x, rest) << "and settles where it was";
  EXPECT_FALSE(GameObject::Find("NotEnoughCoins"));
  EXPECT_EQ(StoreManager::GetCoins(), 500);
  EXPECT_FALSE(BaseGame::UpgradeHandler::GetUnlockedFishes()[1]);

  StoreManager::AddCoins(2000, false);
  TapUi("PriceButton");
  EXPECT_FALSE(GameObject::Find("NotEnoughCoins"));
  EXPECT_EQ(StoreManager::GetCoins(), 500);
  EXPECT_TRUE(BaseGame::UpgradeHandler::GetUnlockedFishes()[1]);
}

}  // namespace
