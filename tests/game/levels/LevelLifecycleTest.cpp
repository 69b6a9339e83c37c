// The level controller: level start, the won and failed sequences with their timings, the
// progress counters and saved keys, and the water/layer-10 switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AdManager.h"
#include "base/GameEnums.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/actors/Fish.h"
#include "game/actors/FishesHandler.h"
#include "game/levels/GameManager.h"
#include "game/levels/HelpHandler.h"
#include "game/levels/LevelSelectionHandler.h"
#include "game/liquids/WaterTrigger.h"
#include "registry/GameRegistry.h"
#include "support/LevelFixture.h"
#include "ui/UIHandlerBase.h"

using namespace engine;
using BaseGame::GameManager;
using BaseGame::LevelSelectionHandler;

namespace {

// Plays the level controller through start, win and failure and checks the pages, the counters and
// the saved keys at known times. Three kinds of state live for different lengths of time: scene
// objects go with a reload, static counters last until ResetGameStatics, and saved preferences
// outlast both. Tests therefore use ReloadLevel for a retry or the next level, and
// ResetGameStatics followed by a load for a new process. Statics and preferences that a level
// reads at its start have to be set before it is loaded. Timings are checked to within two frames
// of 1/60 s.
constexpr double kFrame = 1.0 / 60.0;

class LevelLifecycleTest : public testing_support::LevelFixture {
 protected:
  static testing_support::LevelOptions Dry() { return testing_support::LevelOptions::Dry(); }
  // Starts the won routine now and returns the seconds until page `page` shows.
  double SecondsUntilPage(int page, double limit = 10) {
    // This only waits: the caller starts the sequence first, and the seconds count from this call,
    // not from the start of the sequence.
    return RunUntil([this, page] { return PageShown(page); }, limit);
  }
  // Runs the won routine up to the result page. That takes 4 s, or 7 s with a key award, so the
  // bound of 9 leaves room while a wait that runs into the limit of 10 still fails. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  void Win() {
    scene.gm->StartCoroutine(scene.gm->LevelComplete());
    ASSERT_LT(SecondsUntilPage(2), 9.0);
  }
};

TEST_F(LevelLifecycleTest, InputSwitchesOnOneSecondAfterTheLevelStarts) {
  LoadLevel(Dry());
  EXPECT_FALSE(GameManager::gameActive);
  // Two frames short of the second input must still be off; three more frames end one frame past
  // it, where it must be on.
  Advance(1.0 - 2 * kFrame);
  EXPECT_FALSE(GameManager::gameActive);
  Advance(3 * kFrame);
  EXPECT_TRUE(GameManager::gameActive);
  EXPECT_TRUE(scene.hints->helps[0]->activeSelf()) << "level 1 shows its hint once input is on";
}

TEST_F(LevelLifecycleTest, AFreshInstallPlaysLevelOne) {
  LoadLevel(Dry());
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 1);
  EXPECT_TRUE(scene.levels[0].root->activeSelf());
  EXPECT_FALSE(scene.levels[1].root->activeSelf());
  EXPECT_EQ(scene.ui->levelTxt->text(), "LEVEL 1");
  EXPECT_EQ(scene.ui->lcLevelNumTxt->text(), "LEVEL 1");
  EXPECT_TRUE(scene.ui->FishBtn->activeSelf());
}

// Saved levels outside the list play the nearest level and are saved back.
TEST_F(LevelLifecycleTest, SavedLevelsOutsideTheListAreClamped) {
  struct Case {
    int saved, played;
  };
  // The test scene lists three levels, so 99 comes down to 3, while 0 and -4 come up to 1. The
  // values 2 and 3 are inside the list and stay as they are.
  for (Case c : {Case{2, 2}, Case{3, 3}, Case{99, 3}, Case{0, 1}, Case{-4, 1}}) {
    PlayerPrefs::SetInt(GameEnums::levelsCompleted, c.saved);
    LoadLevel(Dry());
    EXPECT_EQ(LevelSelectionHandler::currentLevel, c.played) << c.saved;
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted, 0), c.played) << c.saved;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scene.levels[i].root->activeSelf(), i == c.played - 1) << c.saved;
    EXPECT_EQ(scene.ui->levelTxt->text(), "LEVEL " + std::to_string(c.played));
    Advance(1.1);
    EXPECT_TRUE(GameManager::gameActive) << "the clamped level starts normally";
  }
}

// The holder and the controller may start in either order; the fish starts the level sad.
TEST_F(LevelLifecycleTest, TheFishStartsSadWhicheverStartsFirst) {
  // LoadLevel builds a new scene in each pass, so the second order doesn't inherit the fish's
  // flags from the first.
  for (bool holderFirst : {false, true}) {
    testing_support::LevelOptions o = Dry();
    o.holderFirst = holderFirst;
    LoadLevel(o);
    EXPECT_EQ(scene.gm->fish.get(), scene.fish) << holderFirst;
    EXPECT_EQ(scene.gm->currentFHandler.get(), scene.holder);
    // The starting face is the one with neither flag set; Sad belongs to the very sad face of a
    // lost level.
    EXPECT_FALSE(scene.fishAnimator->GetBool("Happy")) << holderFirst;
    EXPECT_FALSE(scene.fishAnimator->GetBool("Sad")) << holderFirst;
    // Switched on again later (the fish selection closes), the holder cheers the fish up.
    scene.holder->gameObject()->SetActive(false);
    scene.holder->gameObject()->SetActive(true);
    EXPECT_TRUE(scene.fishAnimator->GetBool("Happy")) << holderFirst;
  }
}

TEST_F(LevelLifecycleTest, FirstTouchInTheUpperScreenHidesTheFishButton) {
  LoadLevel(Dry());
  // At this height the tap would hide the button if input were on, so only the missing input can
  // be what keeps it.
  TapPixel({360, 1000});
  Frames(2);
  EXPECT_TRUE(scene.ui->FishBtn->activeSelf()) << "not before input is on";
  Advance(1.1);
  // The limit is a fifth of the 1280 pixel height, 256, counted from the bottom. The taps at 255
  // and 257 land on either side of it.
  TapPixel({360, 0.2f * 1280 - 1});
  Frames(2);
  EXPECT_TRUE(scene.ui->FishBtn->activeSelf()) << "the lowest fifth keeps it";
  TapPixel({360, 0.2f * 1280 + 1});
  Frames(2);
  EXPECT_FALSE(scene.ui->FishBtn->activeSelf());
}

// Page 7 at 1.5 s and page 2 at 4.0 s after the won routine starts; a key award adds 3 s.
TEST_F(LevelLifecycleTest, WonSequenceTimings) {
  for (bool key : {false, true}) {
    // The reset has to come before the next line, since it sets totalCompletes back to 0.
    ResetGameStatics();
    // With two wins already counted, this one is the third and brings a key; from 0 it is the
    // first and brings none.
    GameManager::totalCompletes = key ? 2 : 0;
    LoadLevel(Dry());
    Advance(1.1);
    scene.gm->StartCoroutine(scene.gm->LevelComplete());
    double extra = key ? 3 : 0;
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_NEAR(SecondsUntilPage(7), 1.5 + extra, 2 * kFrame) << key;
    EXPECT_FALSE(scene.levels[0].root->activeSelf()) << "levels go before the celebration";
    // Counted from page 7, not from the win: 4.0 less 1.5 is 2.5. The key's 3 s lie before page 7,
    // so this gap is the same in both passes, and the result page comes at 4 s or 7 s in all.
    EXPECT_NEAR(SecondsUntilPage(2), 2.5, 2 * kFrame) << key;
    EXPECT_FALSE(PageShown(7));
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::keysCollected, 0), key ? 1 : 0);
  }
}

TEST_F(LevelLifecycleTest, FailedPageOpensAfterAThirdOfASecondAndTheDeviceVibrates) {
  for (bool vibration : {true, false}) {
    LoadLevel(Dry());
    // Written after the level has loaded, so the setting must be honoured even when it changes
    // during play.
    PrefsX::SetBool("_vibration", vibration);
    Advance(1.1);
    // The count runs on through both passes, so only the difference from here is compared.
    int before = eng().platform().sandbox().vibrations();
    scene.gm->LevelFail();
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_FALSE(GameManager::gameActive);
    EXPECT_NEAR(SecondsUntilPage(1), 0.3, 2 * kFrame);
    EXPECT_EQ(eng().platform().sandbox().vibrations() - before, vibration ? 1 : 0);
    // A second call repeats everything.
    scene.gm->LevelFail();
    // The second call takes the page down again at once, and it returns after the same 0.3 s.
    EXPECT_FALSE(PageShown(1));
    EXPECT_NEAR(SecondsUntilPage(1), 0.3, 2 * kFrame);
    EXPECT_EQ(eng().platform().sandbox().vibrations() - before, vibration ? 2 : 0);
  }
}

// The page reports go to the app manager when there is one, and are skipped without it.
TEST_F(LevelLifecycleTest, PageReportsReachTheAppManagerWhenItExists) {
  LoadLevel(Dry());  // no app manager: nothing to report to, nothing breaks
  Advance(1.1);
  scene.gm->LevelFail();
  Advance(0.5);

  GameObject* app = GameObject::Create("AppManager");
  auto* ad = app->AddComponent<AdManager>();
  // Without this the reload below would remove the manager together with the old scene.
  DontDestroyOnLoad(app);
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 2);
  ReloadLevel();
  EXPECT_EQ(ad->CurrentPageType, AdManager::PageType::InGame);
  EXPECT_EQ(ad->CurrentLvlNo, 2);
  Advance(1.1);
  scene.gm->LevelFail();
  // The failure is reported during the call itself, before its page opens.
  EXPECT_EQ(ad->CurrentPageType, AdManager::PageType::LFBefore);
  scene.gm->StartCoroutine(scene.gm->LevelComplete());
  // Only the wait matters here: by the time page 7 shows, the win must have been reported.
  SecondsUntilPage(7);
  EXPECT_EQ(ad->CurrentPageType, AdManager::PageType::LCBefore);
}

// Wins from app start, each followed by the next level's scene load.
TEST_F(LevelLifecycleTest, KeysBossAndChestFollowTheWinCount) {
  struct Row {
    int win, totalCompletes, keys;
    bool bossBtn, chestBtn;
  };
  // totalCompletes runs 1, 2, 0, and the return to 0 brings a key. Win 9 brings the third key and
  // the chest button, which then stays. Win 12 completes another round, but the keys remain at 3.
  // The boss button shows on wins 4, 8 and 12 only.
  const Row rows[] = {
      {1, 1, 0, false, false}, {2, 2, 0, false, false}, {3, 0, 1, false, false}, {4, 1, 1, true, false},
      {5, 2, 1, false, false}, {6, 0, 2, false, false}, {7, 1, 2, false, false}, {8, 2, 2, true, false},
      {9, 0, 3, false, true},  {10, 1, 3, false, true}, {11, 2, 3, false, true}, {12, 0, 3, true, true},
  };
  LoadLevel(Dry());
  for (const Row& r : rows) {
    Advance(1.1);
    Win();
    EXPECT_EQ(GameManager::totalCompletes, r.totalCompletes) << "win " << r.win;
    EXPECT_EQ(GameManager::completesCount, r.win);
    EXPECT_EQ(GameManager::completesForChest, r.win);
    EXPECT_EQ(GameManager::completesForUpgrade, r.win);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::keysCollected, 0), r.keys) << "win " << r.win;
    EXPECT_EQ(scene.ui->bossLvlBtn->activeSelf(), r.bossBtn) << "win " << r.win;
    EXPECT_EQ(scene.ui->chestBtn->activeSelf(), r.chestBtn) << "win " << r.win;
    // The counters are statics and survive this reload, which is what lets them add up over the
    // twelve wins.
    ReloadLevel();
  }
}

TEST_F(LevelLifecycleTest, AKeyAwardWithThreeKeysHeldStillFliesIntoTheLastSlot) {
  PlayerPrefs::SetInt(GameEnums::keysCollected, 3);
  // The next win is the third of its round, so a key is due although all three are held.
  GameManager::totalCompletes = 2;
  LoadLevel(Dry());
  Advance(1.1);
  EXPECT_TRUE(scene.ui->keys[2]->activeSelf());
  // Three held keys light the slot at level start, so it is hidden by hand; only the award can
  // then bring it back.
  scene.ui->keys[2]->SetActive(false);
  scene.gm->StartCoroutine(scene.gm->LevelComplete());
  // Read straight after the routine starts: the saved count must not go to 4, not even for a
  // moment at the start.
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::keysCollected, 0), 3);
  Advance(3);
  EXPECT_TRUE(scene.ui->keys[2]->activeSelf());
}

TEST_F(LevelLifecycleTest, RetryKeepsTheCountersAndARestartResetsThem) {
  LoadLevel(Dry());
  for (int i = 0; i < 4; ++i) {
    Advance(1.1);
    Win();
    ReloadLevel();
  }
  GameManager::bossLevel = 7;  // as after the first boss level
  ReloadLevel();               // retry
  // Four wins leave 1 in the round of three, 4 towards the chest and one saved key. The retry
  // changes none of them.
  EXPECT_EQ(GameManager::totalCompletes, 1);
  EXPECT_EQ(GameManager::completesForChest, 4);
  EXPECT_EQ(GameManager::bossLevel, 7);
  int best = PlayerPrefs::GetInt(GameEnums::bestScore, 0);
  EXPECT_GE(best, 50);

  // A new process: statics as at launch, saved progress as it was.
  ResetGameStatics();
  // The reset touches statics only, so the saved keys and best score must come through it; the
  // saved level is set here to show that the new process starts from it.
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 3);
  ReloadLevel();
  EXPECT_EQ(GameManager::bossLevel, 4);
  EXPECT_EQ(GameManager::totalCompletes, 0);
  EXPECT_EQ(GameManager::completesForChest, 0);
  EXPECT_EQ(GameManager::Score, 0);
  EXPECT_EQ(LevelSelectionHandler::currentLevel, 3);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::keysCollected, 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::bestScore, 0), best);
}

TEST_F(LevelLifecycleTest, ScoresRunFromFiftyToNinetyNineAndOnlyAHigherOneIsSaved) {
  // Only 98 and 99 beat this, so both outcomes turn up among many draws: most leave the saved
  // value alone and a few replace it.
  PlayerPrefs::SetInt(GameEnums::bestScore, 97);
  LoadLevel(Dry());
  // Both limits start outside the range of scores, so the first draw replaces them. seen98or99
  // stays 0 until 97 is beaten, and the larger of 97 and 0 is then still 97.
  int lo = 1000, hi = -1, seen98or99 = 0;
  for (int i = 0; i < 150; ++i) {
    // Runs the result part alone, without the rest of a win; 4.1 s is just past the 4 s at which
    // the result page opens.
    scene.gm->StartCoroutine(scene.gm->ShowLCUI());
    Advance(4.1);
    lo = std::min(lo, GameManager::Score);
    hi = std::max(hi, GameManager::Score);
    if (GameManager::Score > 97) seen98or99 = std::max(seen98or99, GameManager::Score);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::bestScore, 0), std::max(97, seen98or99));
  }
  EXPECT_GE(lo, 50);
  EXPECT_LE(hi, 99);
  // Ten of the fifty scores are below 60 and nine are above 90, so 150 even draws would
  // practically never miss either group.
  EXPECT_LT(lo, 60) << "the draw spreads over the range";
  EXPECT_GT(hi, 90);
}

TEST_F(LevelLifecycleTest, TheWonSequenceClearsTheWaterCounts) {
  LoadLevel();
  Advance(1.1);
  EXPECT_EQ(WaterTrigger::totalWaterDrops, 40);
  // Set by hand, because a count that is already 0 would not show that the win clears it.
  WaterTrigger::waterDropsFilled = 7;
  Win();
  EXPECT_EQ(WaterTrigger::totalWaterDrops, 0);
  EXPECT_EQ(WaterTrigger::waterDropsFilled, 0);
}

TEST_F(LevelLifecycleTest, BonusLevelCompleteHidesItsCanvasAndOpensTheBonusPage) {
  LoadLevel(Dry());
  // Created after the level has loaded, so a canvas looked up only at level start would be missed.
  auto* canvas = GameObject::CreateUI("RCCCanvas")->AddComponent<Canvas>();
  scene.gm->BonusLevelComplete();
  EXPECT_FALSE(canvas->enabled());
  EXPECT_TRUE(GameManager::isPause);
  EXPECT_NEAR(SecondsUntilPage(5), 1.0, 2 * kFrame);
  PlayerPrefs::SetInt(GameEnums::keysCollected, 3);
  scene.gm->RemoveKeys();
  // The default of -1 tells a saved 0 from a key that was deleted.
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::keysCollected, -1), 0);
}

// type1 switches water/layer-10 contacts off at level start, type2 at the win; neither
// switches them back on, in this level or any later one.
TEST_F(LevelLifecycleTest, WaterAndLayerTenContactsGoOffForGood) {
  testing_support::LevelOptions o = Dry();
  o.waterType = GameManager::WaterType::type2;
  LoadLevel(o);
  // Contacts must still be on here, or the check after the win would prove nothing.
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 10));
  Advance(1.1);
  scene.gm->MakeFishHappy();
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10));
  ReloadLevel();
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10)) << "a later type2 level keeps them off";

  ResetGameStatics();  // a new process
  o.waterType = GameManager::WaterType::type1;
  LoadLevel(o);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10));
}

// A type2 level won with no fish in the scene still takes the water step of the win.
TEST_F(LevelLifecycleTest, AWinWithoutAFishStillSwitchesTypeTwoWaterOff) {
  testing_support::LevelOptions o = Dry();
  o.waterType = GameManager::WaterType::type2;
  o.fish = false;
  LoadLevel(o);
  Advance(1.1);
  // Makes sure that the level really has no fish, so the call below takes the path without one.
  ASSERT_FALSE(scene.gm->fish);
  ASSERT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 10));
  scene.gm->MakeFishHappy();
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10));
  // The swim distance of type2 water is set too, although there is no fish to swim it.
  EXPECT_FLOAT_EQ(scene.gm->distanceToMove, 1.2f);
}

// What the switch means for drops: a type2 level's water rests on a layer-10 ledge until
// the win, then falls through it.
TEST_F(LevelLifecycleTest, Type2WaterRestsOnLayerTenUntilTheWin) {
  testing_support::LevelOptions o = Dry();
  o.waterType = GameManager::WaterType::type2;
  LoadLevel(o);
  GameObject* ledge = GameObject::Create("ledge");
  ledge->setLayer(10);
  ledge->transform()->setPosition({3, 0});
  // The ledge is 0.4 high and centred on 0, so its top is at 0.2. A drop of radius 0.15 rests on
  // it with its centre at 0.35, the height expected below.
  ledge->AddComponent<BoxCollider2D>()->setSize({2, 0.4f});
  GameObject* drop = GameObject::Create("drop");
  drop->setLayer(9);
  drop->transform()->setPosition({3, 1});
  drop->AddComponent<Rigidbody2D>()->setGravityScale(10);
  drop->AddComponent<CircleCollider2D>()->setRadius(0.15f);
  // Covers the start of the level as well as the drop's fall onto the ledge.
  Advance(1.1);
  EXPECT_NEAR(drop->transform()->position().y, 0.35f, 0.05f);
  scene.gm->MakeFishHappy();
  Advance(0.5);
  // Well below the ledge's underside at -0.2, so the drop has passed through and not merely sunk
  // in.
  EXPECT_LT(drop->transform()->position().y, -1);
}

}  // namespace
