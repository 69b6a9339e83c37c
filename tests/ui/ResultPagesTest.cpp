// The level-complete page's stars, score, coins, boss and fish progress; the failed page,
// the continue offer and its countdown; the HUD pieces; navigation and the sound toggle.
#include <gtest/gtest.h>

#include "base/GameEnums.h"
#include "base/StoreManager.h"
#include "collection/UpgradeHandler.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelSelectionHandler.h"
#include "game/levels/Timer.h"
#include "ui/UiFixture.h"

using namespace engine;
using BaseGame::GameManager;
using BaseGame::LevelSelectionHandler;

namespace {

// Runs the controller's result, failure and HUD routines against pages built by hand, and checks
// what they pay, show and store. The fixture fills the controller's references with small
// stand-alone objects; the failure tests add the countdown pieces. A test sets the game's static
// values and preferences, starts a coroutine or calls an action, then advances the clock to just
// before and just after each expected moment. Score, coins, boss cadence and stored progress are
// shared static state, so loops that try several cases set them again for each case.
class ResultPagesTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    EnterScene("MainGame_New");
    h = MakeController(8);
    GameObject* lc = pageObjects[2];
    // Texts 0 to 3 sit on the complete page and 4 to 6 on the failed page. The routines use them
    // by index: 1, 2 and 3 are score, coins and time after a win, and 4, 5 and 6 the same after a
    // failure.
    for (int i = 0; i < 7; ++i)
      h->textfields.push_back(MakeText(pageObjects[i < 4 ? 2 : 1], "text" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) {
      GameObject* s = GameObject::CreateUI("lcStar" + std::to_string(i), lc);
      s->AddComponent<Image>();
      // The sound must not start with the object, or the check that a star rings when it lights
      // would prove nothing.
      s->AddComponent<AudioSource>()->playOnAwake = false;
      s->GetComponent<AudioSource>()->clip = synth::ToClip("ding", synth::Tone(synth::Wave::Sine, 880, 0.3f));
      GameObject::Create("sparks", s)->AddComponent<ParticleSystem>();
      h->starAnimators.push_back(s->AddComponent<Animator>());
    }
    // Builds one row of progress dots. The child names Green and Tick matter, as Marked looks them
    // up by name.
    auto strip = [&](const std::string& name, int n, std::vector<Ref<Transform>>& dots) {
      GameObject* set = GameObject::CreateUI(name, lc);
      for (int i = 0; i < n; ++i) {
        GameObject* d = GameObject::CreateUI("dot" + std::to_string(i), set);
        GameObject::CreateUI("Green", d)->AddComponent<Image>();
        GameObject::CreateUI("Tick", d)->AddComponent<Image>();
        dots.push_back(d->transform());
      }
      return set;
    };
    h->bossSet1 = strip("boss4", 4, h->bossProgressDots);
    h->bossSet2 = strip("boss7", 7, h->bossProgressDots2);
    h->bossProgressBar = GameObject::CreateUI("bossBar", lc)->AddComponent<Image>();
    h->bossProgressBar->setFillAmount(0);
    h->bossEffectImg = GameObject::CreateUI("bossGlow", lc)->AddComponent<Image>();
    h->fishProgressBar = GameObject::CreateUI("fishBar", lc)->AddComponent<Image>();
    h->fishProgressTxt = MakeText(lc, "fishPct");
    coinParent = GameObject::CreateUI("coins", lc);
    GameObject* coin = GameObject::CreateUI("coin", coinParent);
    coin->AddComponent<Image>();
    // The template coin is a child of the same parent as the copies. Keeping it off leaves it out
    // of LiveCoins.
    coin->SetActive(false);
    h->coinRef = coin;
    h->destinatioPoint = GameObject::CreateUI("wallet", lc);
    h->creationPoint = GameObject::CreateUI("spawn", lc);
    Frames(2);  // the HUD is up
  }

  std::string TextAt(int i) const { return h->textfields[i]->text(); }
  int LiveCoins() const {
    int n = 0;
    // Coins already destroyed may still be in the child list, so being active is not enough to
    // count.
    for (auto& c : coinParent->children())
      if (c->activeSelf() && !c->destroyed()) ++n;
    return n;
  }
  // A dot counts only with both its images enabled; one that is half marked is left out.
  int Marked(const std::vector<Ref<Transform>>& dots) const {
    int n = 0;
    for (auto& d : dots)
      if (d->Find("Green")->gameObject()->GetComponent<Image>()->enabled() &&
          d->Find("Tick")->gameObject()->GetComponent<Image>()->enabled())
        ++n;
    return n;
  }
  bool On(int page) const { return pageObjects[page]->activeSelf(); }

  UIHandlerBase* h = nullptr;
  GameObject* coinParent = nullptr;
};

TEST_F(ResultPagesTest, ScoresRollUpAndTheCoinsArePaidOnce) {
  struct Case {
    int score, coins;
  };
  // Coins are one and a half times the score with the fraction dropped: 66 gives 99, and 67 gives
  // 100.5, so 100.
  for (Case c : {Case{66, 99}, Case{67, 100}}) {
    SCOPED_TRACE(c.score);
    // Wallet, preferences and counters outlive a case, so the second would otherwise start with
    // the first one's 99 coins.
    PlayerPrefs::DeleteAll();
    StoreManager::totalCoins = 0;
    GameManager::Score = c.score;
    GameManager::coinsCollected = 0;
    BaseGame::Timer::timeSpend = 42.4f;
    GameManager::completesForChest = 1;
    h->StartCoroutine(h->ShowScores());
    // The coins are worked out between 2.4 and 2.6 s and reach the wallet between 4.4 and 4.6 s,
    // while the ten flying coins are under way.
    Advance(2.4);
    EXPECT_EQ(GameManager::coinsCollected, 0);
    Advance(0.2);
    EXPECT_EQ(GameManager::coinsCollected, c.coins);
    EXPECT_EQ(LiveCoins(), 10);
    Advance(1.8);  // 4.4 s
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    Advance(0.2);
    EXPECT_EQ(StoreManager::GetCoins(), c.coins);
    Advance(2.5);
    EXPECT_EQ(TextAt(1), std::to_string(c.score));
    EXPECT_EQ(TextAt(2), std::to_string(c.coins));
    EXPECT_EQ(TextAt(3), "42 Sec");
    EXPECT_EQ(LiveCoins(), 0);
    // Checked again at 7.1 s, after the count-ups and the last coin, to show that nothing was paid
    // a second time.
    EXPECT_EQ(StoreManager::GetCoins(), c.coins);
  }
}

TEST_F(ResultPagesTest, ABossLevelPaysWithoutFlyingCoins) {
  GameManager::Score = 80;
  GameManager::isBossLevel = true;
  GameManager::completesForChest = 1;
  h->StartCoroutine(h->ShowScores());
  Advance(2.6);
  // The flag is used up by this payout, so the next level starts as a normal one.
  EXPECT_FALSE(GameManager::isBossLevel);
  EXPECT_EQ(LiveCoins(), 0);
  Advance(2);
  // 80 points pay 120 coins at the same moment as on a normal level; only the flying coins are
  // left out.
  EXPECT_EQ(StoreManager::GetCoins(), 120);
}

TEST_F(ResultPagesTest, TheProgressRaisesTheBossLevelForTheNextLevelOnly) {
  // Four wins: the bar has nothing to fill, so the raise falls in the frame of the read.
  GameManager::Score = 50;
  GameManager::completesForChest = 4;
  h->StartCoroutine(h->ShowScores());
  Advance(2.6);
  EXPECT_EQ(LiveCoins(), 10) << "this level was not the boss level";
  // The payout has to read the flag before the progress raises it. In the other order this win
  // would be paid as a boss level, without flying coins.
  EXPECT_TRUE(GameManager::isBossLevel);
  Advance(2);
  EXPECT_EQ(StoreManager::GetCoins(), 75);
}

TEST_F(ResultPagesTest, EmptyTextFieldsSkipTheCountUpsButStillPay) {
  // With no texts to count up, the payment must not depend on them: 90 points still give 135
  // coins.
  h->textfields.clear();
  GameManager::Score = 90;
  h->StartCoroutine(h->ShowScores());
  Advance(7);
  EXPECT_EQ(StoreManager::GetCoins(), 135);
}

TEST_F(ResultPagesTest, StarsLightOneEveryHalfSecondAfterASecond) {
  MakeSoundManager();
  pageObjects[2]->SetActive(true);
  h->ResetLCStars();
  UIHandlerBase::starsCollected = 3;
  h->StartCoroutine(h->ShowStars());
  // Star 0 lights at 1 s and each further one half a second later, so star 2 is due at 2 s. The
  // checks at 0.95, 1.05, 1.95 and 2.05 s bracket the first and the last.
  Advance(0.95);
  EXPECT_FALSE(h->starAnimators[0]->enabled());
  Advance(0.1);
  EXPECT_TRUE(h->starAnimators[0]->enabled());
  EXPECT_TRUE(h->starAnimators[0]->GetComponent<AudioSource>()->isPlaying());
  Advance(0.9);  // 1.95 s
  EXPECT_FALSE(h->starAnimators[2]->enabled());
  Advance(0.1);
  EXPECT_TRUE(h->starAnimators[2]->enabled());

  // Switches the three animators off again, so the run with no stars collected starts dark and
  // must stay dark for 3 s.
  h->ResetLCStars();
  UIHandlerBase::starsCollected = 0;
  h->StartCoroutine(h->ShowStars());
  Advance(3);
  for (auto& a : h->starAnimators) EXPECT_FALSE(a->enabled());
}

TEST_F(ResultPagesTest, BossProgressFillsTheStripAndChangesCadenceAfterTheFirstBoss) {
  struct Case {
    int bossLevel, completes;
    bool fourDots, glow;
    int marked;
    float fill;
    int bossAfter, completesAfter;
  };
  // With a cadence of 4, two wins mark two dots and fill half the bar. The fourth win starts with
  // 4 % 4 = 0 dots, ends with three marked and the boss glow, empties the bar, and moves the
  // cadence to 7 with the count at 0. With a cadence of 7, the seventh win also glows but changes
  // neither cadence nor count.
  for (Case c : {Case{4, 2, true, false, 2, 0.5f, 4, 2}, Case{4, 4, true, true, 3, 0.0f, 7, 0},
                 Case{7, 3, false, false, 3, 3 / 7.0f, 7, 3}, Case{7, 7, false, true, 6, 0.0f, 7, 7}}) {
    SCOPED_TRACE(std::to_string(c.bossLevel) + " / " + std::to_string(c.completes));
    GameManager::bossLevel = c.bossLevel;
    GameManager::completesForChest = c.completes;
    GameManager::isBossLevel = false;
    h->showBossIntro = false;
    h->bossProgressBar->setFillAmount(0);
    h->StartCoroutine(h->ShowBossLevelProgress());
    Advance(1.1);
    EXPECT_EQ(h->bossSet1->activeSelf(), c.fourDots);
    EXPECT_EQ(h->bossSet2->activeSelf(), !c.fourDots);
    // After 1.1 s only the remainder is marked, so a full count shows no dots yet; the rest of the
    // strip is checked 5 s later.
    EXPECT_EQ(Marked(c.fourDots ? h->bossProgressDots : h->bossProgressDots2), c.completes % c.bossLevel);
    Advance(5);
    EXPECT_NEAR(h->bossProgressBar->fillAmount(), c.fill, 1e-5);
    EXPECT_EQ(h->bossEffectImg->gameObject()->activeSelf(), c.glow);
    EXPECT_EQ(Marked(c.fourDots ? h->bossProgressDots : h->bossProgressDots2), c.marked);
    EXPECT_EQ(GameManager::bossLevel, c.bossAfter);
    EXPECT_EQ(GameManager::completesForChest, c.completesAfter);
    EXPECT_EQ(GameManager::isBossLevel, c.glow);
    EXPECT_EQ(h->showBossIntro, c.glow);
  }
}

TEST_F(ResultPagesTest, FishProgressRunsToTheTargetAndUnlocksAtFull) {
  struct Case {
    int completes, fishesAvailable;
    bool nextOwned;
    const char* startText;
    float endFill;
    const char* endText;
    bool unlock;
    int fishesAfter;
  };
  // A count past the target (6 of 5) still finishes: the running value goes past the full bar.
  for (Case c : {Case{3, 0, false, "40%", 0.6f, "60%", false, 0}, Case{5, 0, false, "80%", 1, "100%", true, 1},
                 Case{5, 0, true, "80%", 1, "100%", true, 2}, Case{6, 1, false, "100%", 1, "120%", true, 2},
                 Case{5, 8, false, "80%", 1, "100%", true, 9}}) {
    SCOPED_TRACE(c.completes);
    // Marks the fish after the current one as owned or not. When owned, the unlock steps over it,
    // so 0 goes to 2 and not to 1. With 8 available there is no ninth index, so entry 0 is written
    // instead to stay inside the array.
    std::vector<bool> owned(9, false);
    owned[c.fishesAvailable + 1 < 9 ? c.fishesAvailable + 1 : 0] = c.nextOwned;
    PrefsX::SetBoolArray(GameEnums::charactersBought, owned);
    PlayerPrefs::SetInt(GameEnums::fishesAvailable, c.fishesAvailable);
    // Closed for each case, so the pop-up seen at the end was opened by this one.
    pageObjects[6]->SetActive(false);
    UIHandlerBase::showFishUnlockOnLc = false;
    GameManager::completesCount = c.completes;
    h->StartCoroutine(h->CalcFishProgress());
    Frames(1);
    EXPECT_EQ(h->fishProgressTxt->text(), c.startText);
    // The run starts from the win before this one: 3 wins start at 2/5, or 40%. For 6 wins the
    // start is 5/5, and the bar stops at full while the text goes on to 120%.
    EXPECT_NEAR(h->fishProgressBar->fillAmount(), std::min(1.0f, (c.completes - 1) / 5.0f), 1e-5);
    Advance(3);
    EXPECT_NEAR(h->fishProgressBar->fillAmount(), c.endFill, 0.01);
    EXPECT_EQ(h->fishProgressTxt->text(), c.endText);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::fishesAvailable), c.fishesAfter);
    EXPECT_EQ(UIHandlerBase::showFishUnlockOnLc, c.unlock);
    // An unlock starts the next round at 1, not 0; without one the count is left as it was.
    EXPECT_EQ(GameManager::completesCount, c.unlock ? 1 : c.completes);
    // Past the last fish there is nothing to unlock, so the pop-up stays shut.
    EXPECT_EQ(On(6), c.unlock && c.fishesAfter < 9);
  }
}

// Adds the countdown page's two variants, rings, seconds and buttons, and the skip button of the
// failed page. The controller is never given the canvas kept here, yet it must switch it off for
// the countdown and on again with the HUD.
class FailPageTest : public ResultPagesTest {
 protected:
  void SetUp() override {
    ResultPagesTest::SetUp();
    GameObject* pre = pageObjects[3];
    h->TryAgainTypes = {GameObject::CreateUI("tryA", pre), GameObject::CreateUI("tryB", pre)};
    h->failtimer = GameObject::CreateUI("ring", pre)->AddComponent<Image>();
    h->failTimer2 = GameObject::CreateUI("ring2", pre)->AddComponent<Image>();
    h->timerTxt = MakeText(pre, "seconds");
    h->continueBtn = GameObject::CreateUI("continue", pre)->AddComponent<Button>();
    h->tapbtn = GameObject::CreateUI("tap", pre);
    h->resumeBtn = GameObject::CreateUI("resume", pre);
    h->skipLevel = GameObject::CreateUI("skip", pageObjects[1]);
    rcc = GameObject::CreateUI("RCCCanvas")->AddComponent<Canvas>();
  }
  Canvas* rcc = nullptr;
};

TEST_F(FailPageTest, EveryOtherFailureContinuesAtOnceAndTheRestOpenTheCountdown) {
  h->Fail();
  EXPECT_FALSE(h->startTimer);
  // Read before a frame passes, because showing page 0 sets the count back to 0.
  EXPECT_EQ(h->totalContinues, 1);
  Frames(2);
  EXPECT_EQ(h->totalContinues, 0) << "reset once the HUD is up";
  EXPECT_TRUE(rcc->enabled());

  h->Fail();
  Frames(2);
  EXPECT_TRUE(h->startTimer);
  EXPECT_TRUE(On(3));
  EXPECT_TRUE(h->TryAgainTypes[0]->activeSelf());
  EXPECT_FALSE(h->TryAgainTypes[1]->activeSelf());
  EXPECT_FALSE(rcc->enabled());
  EXPECT_TRUE(h->tapbtn->activeSelf());
  EXPECT_FALSE(h->resumeBtn->activeSelf());
}

TEST_F(FailPageTest, AlwaysResumeAndTheOtherModeDecideTheOfferDifferently) {
  GameManager::alwaysResume = true;
  h->Fail();
  // No frame runs between the two calls, so the HUD has no chance to reset the count and both
  // continues add up.
  h->Fail();
  EXPECT_EQ(h->totalContinues, 2) << "both continued";
  GameManager::alwaysResume = false;
  GameManager::_mode = BaseGame::GameMode::challenge;
  // In this mode the number of continues decides: with 3 already used, the failure skips the
  // countdown and opens page 1.
  h->totalContinues = 3;
  h->Fail();
  Advance(1.1);
  EXPECT_TRUE(On(1)) << "too many continues: straight to the failed page";
}

TEST_F(FailPageTest, CountdownShowsRoundedSecondsAndOpensTheRetryPageAfterSeven) {
  GameManager::Score = 60;
  h->Fail();
  // The first failure continues at once, so it takes a second one to start the countdown.
  h->Fail();
  Advance(1.2);
  // After 1.2 s, 3.8 of the 5 seconds are left: the text rounds to 4 and both rings stand at 0.76.
  EXPECT_EQ(h->timerTxt->text(), "4");
  EXPECT_NEAR(h->failtimer->fillAmount(), 3.8f / 5, 0.01);
  EXPECT_NEAR(h->failTimer2->fillAmount(), 3.8f / 5, 0.01);
  EXPECT_TRUE(h->continueBtn->interactable());
  // At 5.3 s the count has run out and continuing is no longer possible, but the failed page waits
  // until 7 s; the checks at 6.9 and 7.1 s bracket that.
  Advance(4.1);  // 5.3 s
  EXPECT_EQ(h->timerTxt->text(), "0");
  EXPECT_FALSE(h->continueBtn->interactable());
  Advance(1.6);  // 6.9 s
  EXPECT_FALSE(On(1));
  Advance(0.2);
  EXPECT_TRUE(On(1));
  EXPECT_FALSE(h->startTimer);
  // Opening the failed page doubles the score from 60 to 120.
  EXPECT_EQ(GameManager::Score, 120);
}

TEST_F(FailPageTest, CancelAndContinueResetTheCountdown) {
  h->Fail();
  h->Fail();
  Advance(2);
  h->cancelTimer();
  EXPECT_FALSE(h->startTimer);
  EXPECT_EQ(h->timerVal, 5);
  // Started again by hand, so ContinueGame has a running countdown to stop and reset.
  h->startTimer = true;
  Advance(1);
  h->ContinueGame();
  EXPECT_EQ(h->timerVal, 5);
  // Longer than the 7 s a countdown takes to open the failed page, so one left running would show.
  Advance(10);
  EXPECT_FALSE(On(1));
  EXPECT_TRUE(On(0));
}

TEST_F(FailPageTest, FailScoresDoubleTheScorePayHalfAndKeepTheBest) {
  PlayerPrefs::SetInt(GameEnums::bestScore, 100);
  GameManager::Score = 60;
  BaseGame::Timer::timeSpend = 12;
  h->StartCoroutine(h->ShowRetryPage(0));
  Frames(1);
  // The score doubles to 120 and half of that, 60, is paid in the first frame, well before the
  // texts finish counting. 120 also beats the stored best of 100.
  EXPECT_EQ(StoreManager::GetCoins(), 60);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::bestScore), 120);
  Advance(2.6);
  EXPECT_EQ(TextAt(4), "120");
  EXPECT_EQ(TextAt(5), "60");
  EXPECT_EQ(TextAt(6), "12 Sec");

  GameManager::Score = 40;  // 80 is not a new best
  h->StartCoroutine(h->ShowRetryPage(0));
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::bestScore), 120);
  // The second failure adds 40, half of 80, to the 60 already in the wallet.
  EXPECT_EQ(StoreManager::GetCoins(), 100);
}

TEST_F(FailPageTest, TheSkipButtonNeedsThreeFailuresFromLevelTwoOn) {
  struct Case {
    int fails, level;
    bool shown;
  };
  // Both conditions must hold, at least three failures and at least level 2: the first row fails
  // on the level and the third on the failures.
  for (Case c : {Case{3, 1, false}, Case{3, 2, true}, Case{2, 5, false}, Case{7, 9, true}}) {
    h->totalFails = c.fails;
    LevelSelectionHandler::currentLevel = c.level;
    // No frame is needed before the check, because a coroutine runs up to its first wait as soon
    // as it is started.
    h->StartCoroutine(h->ShowRetryPage(1));
    EXPECT_EQ(h->skipLevel->activeSelf(), c.shown) << c.fails << " fails on level " << c.level;
  }
}

TEST_F(FailPageTest, VideosFollowTheAppManagerRule) {
  // No app manager: the video continue continues at once, the coin offer does nothing.
  h->startTimer = true;
  h->VideoContinue();
  EXPECT_FALSE(h->startTimer);
  h->WatchToAddCoinsLF(false);
  // Video coins pay after about 2 s, so 3 s is enough for an unwanted payment to show.
  Advance(3);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_EQ(LiveCoins(), 0);

  AdManager* am = MakeAppManager();
  h->startTimer = true;
  h->VideoContinue();
  // Answers the request by hand, as an advert closed early would; only a finished video may stop
  // the countdown.
  am->VideoWatchedSuccessfully(false);
  EXPECT_TRUE(h->startTimer) << "an unfinished video changes nothing";
  h->VideoContinue();
  am->VideoWatchedSuccessfully(true);
  EXPECT_FALSE(h->startTimer);

  h->WatchToAddCoinsLF(false);
  am->VideoWatchedSuccessfully(true);
  Frames(1);
  EXPECT_EQ(LiveCoins(), 10);
  // The 1000 coins arrive between 1.9 and 2.1 s after the video, while the ten flying coins are
  // still on screen.
  Advance(1.9);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  Advance(0.2);
  EXPECT_EQ(StoreManager::GetCoins(), 1000);
  Advance(0.5);
  EXPECT_EQ(LiveCoins(), 0) << "video coins last 2.5 s";
}

// Uses the result page fixture as it is; each test adds the keys, stars or sound buttons it needs.
class HudTest : public ResultPagesTest {};

TEST_F(HudTest, LevelStartShowsStoredKeysHidesStarsAndRunsTheBossIntro) {
  GameObject* hud = pageObjects[0];
  for (int i = 0; i < 3; ++i) {
    h->keys.push_back(GameObject::CreateUI("key" + std::to_string(i), hud));
    h->stars.push_back(GameObject::CreateUI("star" + std::to_string(i), hud));
  }
  h->bossIntro = GameObject::CreateUI("bossIntro", hud);
  h->bossIntro->SetActive(false);
  GameObject* fade = GameObject::CreateUI("fade", h->gameObject());
  h->fadeAnimator = fade->AddComponent<Animator>();
  // The animator starts disabled, so the first FadeInGame only has to enable it. Once it is
  // enabled, the second call sets the trigger instead.
  h->fadeAnimator->setEnabled(false);
  // Star images are switched on first, so that HideStars has something to hide.
  for (auto& a : h->starAnimators) a->GetComponent<Image>()->setEnabled(true);
  UIHandlerBase::starsCollected = 2;
  PlayerPrefs::SetInt(GameEnums::keysCollected, 2);
  h->showBossIntro = true;

  h->HideStars();
  h->ShowStoredKeys();
  h->FadeInGame();
  EXPECT_EQ(UIHandlerBase::starsCollected, 0);
  for (auto& s : h->stars) EXPECT_FALSE(s->activeSelf());
  for (auto& a : h->starAnimators) {
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(a->GetComponent<Image>()->enabled());
  }
  EXPECT_TRUE(h->keys[0]->activeSelf() && h->keys[1]->activeSelf());
  EXPECT_FALSE(h->keys[2]->activeSelf());
  EXPECT_TRUE(h->fadeAnimator->enabled());
  EXPECT_FALSE(h->fadeAnimator->IsTriggerSet("in")) << "the first fade-in is the animator waking";
  EXPECT_TRUE(h->bossIntro->activeSelf());
  EXPECT_FALSE(h->showBossIntro);
  // The intro closes by itself about two seconds after it opens.
  Advance(2.1);
  EXPECT_FALSE(h->bossIntro->activeSelf());
  h->FadeInGame();
  EXPECT_TRUE(h->fadeAnimator->IsTriggerSet("in"));
  h->FadeOutGame();
  EXPECT_TRUE(h->fadeAnimator->IsTriggerSet("out"));

  h->ShowStar(1);
  EXPECT_TRUE(h->stars[1]->activeSelf());
  EXPECT_GT(h->stars[1]->transform()->localScale().x, 1.5f) << "punched out, settling";
  Advance(0.6);
  EXPECT_NEAR(h->stars[1]->transform()->localScale().x, 1, 1e-4);
  h->ShowStar(7);  // no such star: nothing
}

TEST_F(HudTest, AKeyFliesToItsSlot) {
  GameObject* hud = pageObjects[0];
  for (int i = 0; i < 3; ++i) {
    h->keys.push_back(GameObject::CreateUI("key" + std::to_string(i), hud));
    h->keys.back()->SetActive(false);
  }
  // Moves the slot away from the start, so the flight has a distance to cover.
  h->keys[2]->rectTransform()->setAnchoredPosition({300, 800});
  GameObject* tmpl = GameObject::CreateUI("flyingKey", hud);
  tmpl->SetActive(false);
  // The template is twice the slot's size, so the copy must shrink from 2 to 1 on the way.
  tmpl->transform()->setLocalScale({2, 2, 1});
  h->keyRef = tmpl;
  h->keyOrgPoint = hud->transform();
  h->StartCoroutine(h->CollectAKey(2));
  GameObject* root = h->gameObject();
  // The copy is added under the controller's object as its last child, which is how the test gets
  // hold of it.
  ASSERT_EQ(root->children().back()->name(), "flyingKey");
  GameObject* flying = root->children().back().get();
  EXPECT_TRUE(flying->activeSelf());
  Advance(1.4);
  EXPECT_NEAR(flying->transform()->localScale().x, 2, 1e-4) << "waits 1.5 s before it flies";
  // With 1.5 s of waiting and about 1 s of flight, the copy is nearly there at 2.45 s and the slot
  // is still off. The slot comes on only when the copy lands.
  Advance(1.05);  // 2.45 s
  EXPECT_FALSE(h->keys[2]->activeSelf());
  EXPECT_EQ(root->children().back().get(), flying);
  EXPECT_NEAR(flying->transform()->position().x, h->keys[2]->transform()->position().x, 1);
  EXPECT_NEAR(flying->transform()->localScale().x, 1, 0.01);
  Advance(0.1);
  EXPECT_TRUE(h->keys[2]->activeSelf());
  // Compares the last child's name and leaves the flying pointer alone, since its object has been
  // destroyed by now.
  EXPECT_NE(root->children().back()->name(), "flyingKey") << "the flying copy is gone";
}

TEST_F(HudTest, PauseResumeAndTheSoundToggle) {
  MakeSoundManager();
  GameObject* hud = pageObjects[0];
  h->sounOn = GameObject::CreateUI("soundOn", hud);
  h->soundOff = GameObject::CreateUI("soundOff", hud);
  h->CheckSoundBtn();
  EXPECT_TRUE(h->sounOn->activeSelf());
  EXPECT_FALSE(h->soundOff->activeSelf());
  // One button drives both mute flags. Switching off also stops the music, and switching on starts
  // it again.
  h->SoundOff();
  EXPECT_TRUE(SoundManager::ismutesound && SoundManager::ismutemusic);
  EXPECT_FALSE(h->sounOn->activeSelf());
  EXPECT_TRUE(h->soundOff->activeSelf());
  EXPECT_FALSE(music->isPlaying());
  h->SoundOn();
  EXPECT_FALSE(SoundManager::ismutesound || SoundManager::ismutemusic);
  EXPECT_TRUE(h->sounOn->activeSelf());
  EXPECT_TRUE(music->isPlaying());

  h->PauseGame();
  Frames(2);
  EXPECT_TRUE(GameManager::isPause);
  EXPECT_TRUE(On(4));
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the base pause leaves the clock alone";
  h->ResumeGame();
  Frames(2);
  EXPECT_FALSE(GameManager::isPause);
  EXPECT_TRUE(On(0));
  EXPECT_FALSE(On(4));
}

TEST_F(HudTest, RetryMenuAndReplaySetTheStartPageAndTheClockBeforeLoading) {
  // An empty scene under this name is enough for the load to succeed.
  world().scenes().AddScene("Menu", [] { return engine::MakeFunctionJob([] {}); });
  struct Case {
    void (UIHandlerBase::*action)();
    int startPage;
    const char* scene;
    bool dropsLoadingPage;
  };
  // Retry goes back to the menu on page 5, GoMenu to the menu on page 0, and OnlyRetry reloads the
  // game scene on page 0. Only the two that go to the menu remove the loading page.
  for (Case c : {Case{&UIHandlerBase::Retry, 5, "Menu", true}, Case{&UIHandlerBase::GoMenu, 0, "Menu", true},
                 Case{&UIHandlerBase::OnlyRetry, 0, "MainGame_New", false}}) {
    SCOPED_TRACE(c.scene);
    EnterScene("MainGame_New");
    pageObjects.clear();
    UIHandlerBase* ctl = MakeController(1);
    // The loading page survives scene loads, so it goes away only if the action removes it. It is
    // made again just when an earlier case has dropped it.
    if (!GameObject::Find("LoadingPage")) DontDestroyOnLoad(GameObject::Create("LoadingPage"));
    // No case expects 3, so a start page that was never set would be noticed; likewise the stopped
    // clock shows whether the action restarts it.
    UIHandlerBase::StartPageIndex = 3;
    Time::setTimeScale(0);
    (ctl->*c.action)();
    // Checked before a frame passes: the start page and the clock must be set by the action
    // itself, ahead of the scene change that Frames then carries out.
    EXPECT_EQ(UIHandlerBase::StartPageIndex, c.startPage);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(2);
    EXPECT_EQ(SceneLoader::GetActiveScene().name(), c.scene);
    EXPECT_FALSE(UIHandlerBase::Instance) << "the old scene is gone";
    EXPECT_EQ(GameObject::Find("LoadingPage") == nullptr, c.dropsLoadingPage);
  }
}

}  // namespace
