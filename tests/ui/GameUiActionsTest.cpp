// The game page controller's actions on a game scene built in code: twenty empty levels, the
// level controller, and a controller whose HUD and pause pages animate. Next level, the fish
// selection and its watchdog, reset, the skips for a rewarded video from the sandbox network,
// and pause with the game clock stopped.
#include <gtest/gtest.h>

#include "base/GameEnums.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelSelectionHandler.h"
#include "support/AppManagerSetup.h"
#include "ui/UiFixture.h"
#include "ui/UiHandler.h"

using namespace engine;
using BaseGame::GameManager;
using BaseGame::LevelSelectionHandler;

namespace {

constexpr int kLevels = 20;

Routine SetAfter(float seconds, bool* flag) {
  co_await WaitForSeconds(seconds);
  *flag = true;
}

class GameUiActionsTest : public ui_testing::UiFixture {
 protected:
  // Plays the saved level (nothing saved when 0) in a freshly loaded game scene.
  void LoadGame(int saved) {
    if (saved > 0) PlayerPrefs::SetInt(GameEnums::levelsCompleted, saved);
    if (index_ < 0) {
      index_ = world().scenes().AddScene(UIHandlerBase::GameSceneName,
                                         [this] { return MakeFunctionJob([this] { Build(); }); });
      world().scenes().AddScene("Menu", [] { return MakeFunctionJob([] {}); });
    }
    std::string err;
    ASSERT_TRUE(world().scenes().LoadNow(index_, &err)) << err;
    Frames(2);  // start, then the start page is up
  }

  void Build() {
    ++builds;
    pageObjects.clear();
    GameObject* root = MakeCanvas();
    root->GetComponent<Canvas>()->setEnabled(false);  // the controller switches it on
    for (int i = 0; i < 8; ++i) {
      GameObject* p = GameObject::CreateUI("page" + std::to_string(i), root);
      p->SetActive(false);
      if (i == 0 || i == 4) Animate(p);
      pageObjects.push_back(p);
    }
    ui = root->AddComponent<UiHandler>();
    for (auto* p : pageObjects) ui->pages.push_back(p);
    ui->comingSoonPopup = GameObject::CreateUI("ComingSoon", root);
    ui->lvlSkippedInfo = GameObject::CreateUI("Skipped", root);
    ui->normalTimer = GameObject::CreateUI("NormalTimer", root);
    ui->helpPanel = GameObject::CreateUI("Help", root);
    ui->comingSoonPopup->SetActive(false);
    ui->lvlSkippedInfo->SetActive(false);

    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->_uiHandler = ui;
    GameObject* levels = GameObject::Create("Levels");
    for (int i = 0; i < kLevels; ++i)
      gm->levelsList.push_back(GameObject::Create("Level" + std::to_string(i + 1), levels));
  }

  // A page whose title slides in from above and whose one button grows in; the button is
  // clickable once the title has settled (0.41 s).
  UIBase* Animate(GameObject* page) {
    auto* a = page->AddComponent<UIBase>();
    a->topElements.elements.push_back(Element(page, page->name() + "-title"));
    GameObject* b = GameObject::CreateUI(page->name() + "-button", page);
    b->AddComponent<Image>();
    a->buttons.push_back(b->AddComponent<Button>());
    a->scaleElements.elements.push_back(b->transform());
    return a;
  }
  Button* ButtonOf(int page) { return pageObjects[page]->GetComponent<UIBase>()->buttons[0].get(); }

  bool On(int i) const { return pageObjects[i]->activeSelf(); }
  int Saved() { return PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1); }
  bool LevelOn(int n) { return gm->levelsList[n - 1]->activeSelf(); }

  // The persistent app manager with a rewarded video of network A loaded.
  AdManager* AppManagerWithVideo() {
    AdManager* am = testing_support::AddAppManagerWithVideos();
    Frames(1);
    Advance(0.6);
    return am;
  }
  SandboxAdSettings& VideoSettings() {
    return eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo);
  }
  AdOverlay& overlay() { return eng().platform().adOverlay(); }

  UiHandler* ui = nullptr;
  GameManager* gm = nullptr;
  int builds = 0;

 private:
  int index_ = -1;
};

TEST_F(GameUiActionsTest, CreationSwitchesTheCanvasOnAndHidesTheNormalTimer) {
  LoadGame(1);
  EXPECT_TRUE(ui->GetComponent<Canvas>()->enabled());
  EXPECT_FALSE(ui->normalTimer->activeSelf());
  EXPECT_TRUE(On(0));
  ui->HideHelp();
  EXPECT_FALSE(ui->helpPanel->activeSelf());
}

TEST_F(GameUiActionsTest, NextLevelReloadsEntersABonusLevelOrOpensTheFishSelection) {
  struct Case {
    int level, completes;
    int saved;  // afterwards
    bool reload, bonus, selection;
  };
  for (Case c :
       {Case{3, 2, 4, true, false, false}, Case{9, 5, 10, true, false, false}, Case{10, 2, 11, true, true, false},
        Case{15, 6, 16, true, true, false}, Case{4, 6, 5, false, false, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.completes) + " completions");
    GameManager::isBonusLevel = false;
    LoadGame(c.level);
    ASSERT_EQ(LevelSelectionHandler::currentLevel, c.level);
    UIHandlerBase::StartPageIndex = 3;
    GameManager::completesForUpgrade = c.completes;
    Time::setTimeScale(0.5f);
    int before = builds;
    ui->NextLevel();
    Frames(2);
    EXPECT_EQ(Saved(), c.saved);
    EXPECT_EQ(LevelSelectionHandler::unlockedLevels, c.saved);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(UIHandlerBase::StartPageIndex, 0);
    EXPECT_EQ(builds - before, c.reload ? 1 : 0);
    EXPECT_EQ(GameManager::isBonusLevel, c.bonus);
    // Whichever way, the next level is the one playing.
    EXPECT_EQ(LevelSelectionHandler::currentLevel, c.saved);
    EXPECT_TRUE(LevelOn(c.saved));
    EXPECT_FALSE(LevelOn(c.level));
    Advance(1);  // the HUD's exit
    if (c.selection) {
      EXPECT_TRUE(On(3));
      EXPECT_FALSE(On(0));
      EXPECT_EQ(GameManager::completesForUpgrade, 0);
      // The level behind the page waits: its pins stay still until the page closes.
      Advance(1);
      EXPECT_FALSE(GameManager::gameActive);
      ui->CloseFishSelection();
      EXPECT_TRUE(GameManager::gameActive);
    } else {
      EXPECT_TRUE(On(0));
      EXPECT_EQ(GameManager::completesForUpgrade, c.completes) << "only the selection sets it back";
    }
  }
}

TEST_F(GameUiActionsTest, NoLevelNumberPastTheListIsEverSaved) {
  // At the last level: the coming-soon pop-up and nothing else.
  LoadGame(kLevels);
  ui->NextLevel();
  Frames(2);
  EXPECT_TRUE(ui->comingSoonPopup->activeSelf());
  EXPECT_EQ(Saved(), kLevels);
  EXPECT_EQ(builds, 1);

  // A saved value one past the level being played (typed in elsewhere meanwhile) would
  // step over the end.
  LoadGame(kLevels - 1);
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, kLevels);
  ui->NextLevel();
  EXPECT_EQ(Saved(), kLevels) << "saved as it unlocks, before the reload";
  Frames(2);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, kLevels);

  // Without a level controller there is no next level.
  Destroy(gm->gameObject());
  Frames(1);
  ui->NextLevel();
  EXPECT_EQ(Saved(), kLevels);
}

TEST_F(GameUiActionsTest, ClosingTheFishSelectionBringsTheHudBackAndTheWatchdogKeepsItThreeTimes) {
  LoadGame(4);
  GameManager::completesForUpgrade = 6;
  ui->NextLevel();
  Frames(2);
  ASSERT_TRUE(On(3));
  Advance(1.1);  // the next level's start behind the page
  ui->CloseFishSelection();
  ui->CloseFishSelection();  // one watchdog however often it closes
  Frames(2);
  EXPECT_FALSE(On(3));
  EXPECT_TRUE(On(0));
  EXPECT_TRUE(GameManager::gameActive);

  // Something takes the HUD away during play: the watchdog puts it back, first after 2 s,
  // then once a second, and gives up after the third time.
  Advance(1);
  for (int time = 1; time <= 3; ++time) {
    pageObjects[0]->SetActive(false);
    Advance(1.05);
    EXPECT_TRUE(On(0)) << time;
    EXPECT_EQ(ui->timesChecked, time);
  }
  pageObjects[0]->SetActive(false);
  Advance(3);
  EXPECT_FALSE(On(0));
  EXPECT_EQ(ui->timesChecked, 3);
}

TEST_F(GameUiActionsTest, TheWatchdogLeavesTheHudAloneWhenPlayHasStopped) {
  LoadGame(2);
  Advance(1.1);
  ui->CloseFishSelection();
  Advance(0.5);
  GameManager::gameActive = false;  // e.g. the level was won
  pageObjects[0]->SetActive(false);
  Advance(4);
  EXPECT_FALSE(On(0));
  EXPECT_EQ(ui->timesChecked, 0);
}

TEST_F(GameUiActionsTest, TheSelectionOverAFishUnlockClosesBackToTheCompletePage) {
  LoadGame(2);
  Advance(1.1);
  pageObjects[0]->SetActive(false);  // the complete page is up
  pageObjects[2]->SetActive(true);
  pageObjects[6]->SetActive(true);
  UIHandlerBase::showFishUnlockOnLc = true;
  ui->ShowFishSelectionFromFishUnlock();
  EXPECT_FALSE(On(6));
  EXPECT_TRUE(On(3));
  EXPECT_FALSE(GameManager::gameActive);
  ui->CloseFishSelection();
  Frames(2);
  EXPECT_FALSE(On(3));
  EXPECT_TRUE(On(2));
  EXPECT_FALSE(On(0));
  EXPECT_FALSE(UIHandlerBase::showFishUnlockOnLc);
  EXPECT_FALSE(GameManager::gameActive);

  ui->ShowFishSelection();
  Frames(2);
  EXPECT_TRUE(On(3));
  EXPECT_FALSE(On(2));
  EXPECT_FALSE(GameManager::gameActive);
}

TEST_F(GameUiActionsTest, AFishUnlockPutAwayNeverStrandsThePlayerBehindTheSelection) {
  // The fish-unlocked pop-up came up over the complete page and was put away; the flag it
  // raised must not make a later close of the selection skip the HUD.
  struct Case {
    const char* name;
    bool later;          // else the pop-up was left another way (the menu button)
    bool fromHudButton;  // else the selection after the sixth completion
  };
  for (Case c :
       {Case{"LATER, then the sixth completion", true, false}, Case{"LATER, then the HUD's fish button", true, true},
        Case{"left up, then the HUD's fish button", false, true}}) {
    SCOPED_TRACE(c.name);
    LoadGame(5);
    Advance(1.1);
    pageObjects[0]->SetActive(false);
    pageObjects[2]->SetActive(true);
    UIHandlerBase::showFishUnlockOnLc = true;
    ui->ShowFishUnlock(true);
    if (c.later) ui->ShowFishUnlock(false);
    if (c.fromHudButton) {
      ui->NextLevel();
      Frames(2);
      Advance(1.1);
      ASSERT_TRUE(GameManager::gameActive);
      ui->ShowFishSelection();
    } else {
      GameManager::completesForUpgrade = 6;
      ui->NextLevel();
    }
    Frames(2);
    Advance(1.1);
    ASSERT_TRUE(On(3));
    ui->CloseFishSelection();
    Advance(1);
    EXPECT_FALSE(On(3));
    EXPECT_TRUE(On(0)) << "the HUD is back";
    EXPECT_TRUE(GameManager::gameActive) << "the pins answer";
  }
}

TEST_F(GameUiActionsTest, ResetLeavesLevelOneTheOnlyUnlockedLevel) {
  LoadGame(7);
  UIHandlerBase::StartPageIndex = 2;
  ui->ResetGame();
  Frames(2);
  EXPECT_EQ(Saved(), 1);
  EXPECT_EQ(LevelSelectionHandler::unlockedLevels, 0);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 1);
  EXPECT_TRUE(LevelOn(1));
  EXPECT_TRUE(On(0));
}

TEST_F(GameUiActionsTest, SkipNeedsAFinishedVideoThenUnlocksAndReloadsTwoSecondsLater) {
  LoadGame(5);
  ui->SkipLevel();  // no app manager: nothing
  Advance(3);
  EXPECT_EQ(Saved(), 5);

  AppManagerWithVideo();
  // The player closes the video after three seconds: nothing changes.
  VideoSettings().outcome = AdOutcome::CloseEarly;
  VideoSettings().closeAfter = 3;
  ui->SkipLevel();
  ASSERT_TRUE(overlay().showing());
  Advance(3.2);
  EXPECT_FALSE(overlay().showing());
  Advance(3);
  EXPECT_EQ(Saved(), 5);
  EXPECT_FALSE(ui->lvlSkippedInfo->activeSelf());
  EXPECT_EQ(builds, 1);

  // Watched to the end (the next video has loaded meanwhile).
  VideoSettings().outcome = AdOutcome::WatchToEnd;
  UIHandlerBase::StartPageIndex = 1;
  ui->SkipLevel();
  ASSERT_TRUE(overlay().showing());
  Advance(15.05);
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(Saved(), 6);
  EXPECT_TRUE(ui->lvlSkippedInfo->activeSelf());
  EXPECT_EQ(UIHandlerBase::StartPageIndex, 0);
  Advance(1.85);
  EXPECT_EQ(builds, 1);
  Advance(0.2);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 6);
  EXPECT_TRUE(LevelOn(6));

  // At the last level a watched video skips nothing.
  LoadGame(kLevels);
  ui->SkipLevel();
  ASSERT_TRUE(overlay().showing());
  Advance(15.1);
  Advance(3);
  EXPECT_EQ(Saved(), kLevels);
  EXPECT_FALSE(ui->lvlSkippedInfo->activeSelf());
  EXPECT_EQ(builds, 3);
}

TEST_F(GameUiActionsTest, TheOldSkipStopsTheCountdownAndGoesToTheMenuWithoutLosingProgress) {
  LoadGame(5);
  AppManagerWithVideo();
  ASSERT_EQ(LevelSelectionHandler::unlockedLevels, 0) << "nothing has filled the working copy in this run";
  ui->startTimer = true;
  ui->timerVal = 1.5f;
  ui->SkipLevelOld();
  EXPECT_FALSE(ui->startTimer);
  EXPECT_EQ(ui->timerVal, 5.0f);
  Advance(15.1);
  Frames(1);
  EXPECT_EQ(Saved(), 6) << "not back to level 1";
  EXPECT_EQ(UIHandlerBase::StartPageIndex, 4);
  EXPECT_EQ(SceneLoader::GetActiveScene().name(), "Menu");

  LoadGame(kLevels);
  Advance(0.6);  // the next video
  LevelSelectionHandler::unlockedLevels = kLevels;
  ui->SkipLevelOld();
  ASSERT_TRUE(overlay().showing());
  Advance(15.1);
  Frames(1);
  EXPECT_EQ(Saved(), kLevels) << "never past the last level";
}

TEST_F(GameUiActionsTest, PauseStopsTheClockUntilResumeAndThePausePageStillWorks) {
  LoadGame(3);
  Advance(1.1);
  ASSERT_TRUE(ButtonOf(0)->interactable());
  // Things on game time in flight: a wait, a delayed call and a pop-up settling.
  GameObject* popup = GameObject::CreateUI("Popup", ui->gameObject());
  popup->SetActive(false);
  UIBase* pop = Animate(popup);
  popup->SetActive(true);
  bool waited = false, called = false;
  pop->StartCoroutine(SetAfter(1, &waited));
  pop->Invoke("probe", 1, [&called] { called = true; });
  Advance(0.2);

  ui->PauseGame();
  EXPECT_TRUE(GameManager::isPause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(On(0)) << "the HUD goes at once";
  Frames(2);
  ASSERT_TRUE(On(4));
  EXPECT_TRUE(ButtonOf(4)->interactable()) << "the pause page must work on the stopped clock";
  EXPECT_EQ(ButtonOf(4)->transform()->localScale().x, 1.0f);
  Advance(5);
  EXPECT_FALSE(waited);
  EXPECT_FALSE(called);
  EXPECT_FALSE(pop->buttons[0]->interactable()) << "a settle delay holds while paused";

  ui->ResumeGame();
  EXPECT_FALSE(GameManager::isPause);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Advance(0.15);
  EXPECT_FALSE(pop->buttons[0]->interactable());
  Advance(0.1);
  EXPECT_TRUE(pop->buttons[0]->interactable()) << "0.21 s of its settle delay were left";
  EXPECT_FALSE(waited);
  Advance(0.6);
  EXPECT_TRUE(waited);
  EXPECT_TRUE(called);
  Advance(1);
  EXPECT_TRUE(On(0));
  EXPECT_FALSE(On(4));
  EXPECT_TRUE(ButtonOf(0)->interactable());
  // The HUD title is back where it rests after its exit, the pause and the new entry.
  EXPECT_NEAR(ui->pages[0]->GetComponent<UIBase>()->topElements.elements[0]->localPosition().y, 0, 1e-3);
}

TEST_F(GameUiActionsTest, MenuAndExitRunTheClockAgain) {
  LoadGame(3);
  ui->PauseGame();
  Frames(2);
  ui->ShowMenu();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Advance(0.45);
  EXPECT_FALSE(On(0));
  Advance(0.1);
  EXPECT_TRUE(On(0));

  ui->PauseGame();
  Frames(2);
  GameManager::Score = 30;
  ui->ExitGame();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Frames(3);
  EXPECT_TRUE(On(1));
  EXPECT_EQ(GameManager::Score, 60) << "the failed page with the fail scores";
}

}  // namespace
