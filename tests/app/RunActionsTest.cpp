// The page reports: which interstitial, banner and follow-up each page type and slot
// switch brings; the least gap between interstitials on the game clock; the three
// rotations and where they start.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;
using PageType = AdManager::PageType;

namespace {

// Boots the app with small, known rotations, reports pages through RunActions or calls the ad
// methods directly, and then steps the game clock to see what appears. OnScreen gives the letter
// of the network whose full-screen ad is showing, or an empty string, while banners are read from
// the sandbox. Rotation code 1 stands for network B, 2 for A and 3 for C. Most checks look just
// before and just after a delay, so the length of each Advance matters, including the ones inside
// the helpers.
class RunActionsTest : public testing_support::AppFixture {
 protected:
  // The function passed in sets up the manager as part of booting; fields assigned after this call
  // reach an app that has already started.
  void StartApp(std::function<void(AdManager&)> before = {}) {
    BootReturning(std::move(before));
    Frames(1);
  }
  // Loads an interstitial on networks A and B, as a page before would have.
  void PreloadInterstitials() {
    ac->RequestAdmobInterstitial();
    ac->LoadIronSourceInterstitial();
    // Gives both loads time to finish. These 0.6 s also count towards any gap or delay being
    // measured.
    Advance(0.6);
  }
  bool BannerUp() { return !eng().platform().sandbox().banners().empty(); }
  void CloseAd() {
    if (overlay().showing()) overlay().Finish();
    // Time passes even when no ad was showing, so each call adds 0.1 s to the clock.
    Advance(0.1);
  }
  // Builds a full switch list from the slots that are on: {1} gives 0, 1, 0 and so on. The slot
  // numbers index the vector unchecked, so they must stay below kPageSlots.
  static std::vector<int> Slots(std::set<int> on) {
    std::vector<int> v(AdManager::kPageSlots, 0);
    for (int k : on) v[k] = 1;
    return v;
  }
};

TEST_F(RunActionsTest, EachPageTypeShowsAndHidesWhatItsSlotsSay) {
  struct Case {
    PageType page;
    std::set<int> ads, banners;
    bool interstitial;     // shown within the page's wait of 1 s
    bool banner;           // up 2 s later
    const char* followUp;  // delayed call left pending, or nullptr
  };
  // Rows with only foreign slots switched on prove that a page reads its own slot. LCBefore and
  // LCPage share slot 4, LFBefore and LFPage share slot 5: the page before brings the
  // interstitial, the page itself the banner and the pop-up check. PreLF shows nothing even with
  // every slot on.
  const std::vector<Case> cases = {
      {PageType::Menu, {0}, {0}, true, true, nullptr},
      {PageType::Menu, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, false, false, nullptr},
      {PageType::LvlSelection, {1}, {1}, true, true, nullptr},
      {PageType::LvlSelection, {0}, {0}, false, false, nullptr},
      {PageType::Upgrade, {2}, {}, true, false, nullptr},
      {PageType::InGame, {3}, {3}, true, true, nullptr},
      // Off in the level but on at its end: preloaded shortly after the level's wait.
      {PageType::InGame, {4}, {}, false, false, "RequestAd"},
      {PageType::LCBefore, {4}, {4}, true, false, nullptr},
      {PageType::LFBefore, {5}, {5}, true, false, nullptr},
      {PageType::LFBefore, {4}, {}, false, false, nullptr},
      {PageType::LCPage, {4}, {4}, false, true, "CheckAndDisplayLCpopUp"},
      {PageType::LFPage, {5}, {5}, false, true, "CheckAndDisplayLFpopUp"},
      {PageType::PreLF, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}, false, false, nullptr},
      {PageType::Pause, {6}, {6}, true, true, nullptr},
      {PageType::Pause, {}, {}, false, false, nullptr},
  };
  StartApp([](AdManager& m) {
    m.RotationAdsList = {2};
    m.RotationBannerAdsList = {2};
    // No gap between interstitials, so one row's ad can't hold back the next row's.
    m.AdDelay = 0;
    m.MenuAdDelay = m.LsAdDelay = m.UpgradeAdDelay = m.InGameAdDelay = m.LcAdDelay = m.LfAdDelay = 1;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(int(c.page)));
    am->AdInPages = Slots(c.ads);
    am->BannerAdInPages = Slots(c.banners);
    PreloadInterstitials();
    // Start from the opposite of what is expected, so that each step shows.
    if (c.banner) {
      ac->HideAllBannerAds();
    } else {
      ac->RequestAdmobBannerAd();
      Advance(0.6);
    }
    // Confirms the opposite starting state; without it a page that did nothing could pass.
    ASSERT_NE(BannerUp(), c.banner);
    // Clears delayed calls left by the previous row, so that IsInvoking answers for this page
    // alone.
    am->CancelInvoke();
    // The pause page works while the game clock stands still.
    if (c.page == PageType::Pause) Time::setTimeScale(0);
    am->RunActions(c.page, 4, 70);
    // Checked straight after the report, because the delayed call would be gone once it had run.
    if (c.followUp) {
      EXPECT_TRUE(am->IsInvoking(c.followUp)) << c.followUp;
    }
    if (c.page == PageType::Pause) {
      EXPECT_EQ(OnScreen(), c.interstitial ? "A" : "");
      EXPECT_EQ(BannerUp(), c.banner);
      // The clock has to run again before CloseAd and the following rows, which depend on time
      // passing.
      Time::setTimeScale(1);
      CloseAd();
      continue;
    }
    Advance(0.9);
    // At 0.9 s the page's 1 s wait is still running; the next step reaches 1.1 s.
    EXPECT_EQ(OnScreen(), "") << "too early";
    Advance(0.2);
    EXPECT_EQ(OnScreen(), c.interstitial ? "A" : "");
    CloseAd();
    Advance(1.5);  // the banner's 2 s and its load
    // By now 0.9 + 0.2 + 0.1 + 1.5 = 2.7 s have passed since the report, enough for the 2 s wait
    // and the banner's load.
    EXPECT_EQ(BannerUp(), c.banner);
    EXPECT_EQ(am->CurrentPageType, c.page);
    EXPECT_EQ(am->CurrentLvlNo, 4);
  }
}

TEST_F(RunActionsTest, ServicesHearTheLevelCompletePageAndAnalyticsEveryReport) {
  std::vector<std::string> heard;
  // All hooks are in place before the boot, so a call made during start-up would be recorded as
  // well.
  AdManager::services.checkAutoSignIn = [&] { heard.push_back("sign-in"); };
  AdManager::services.unlockAchievements = [&](int lvl) { heard.push_back("achievements " + std::to_string(lvl)); };
  AdManager::services.submitScore = [&](int s) { heard.push_back("score " + std::to_string(s)); };
  AdManager::services.analyticsEvent = [&](PageType p, int lvl, int s) {
    heard.push_back("analytics " + std::to_string(int(p)) + " " + std::to_string(lvl) + " " + std::to_string(s));
  };
  StartApp();
  am->RunActions(PageType::Menu, 3, 0);
  am->RunActions(PageType::LCPage, 3, 88);
  am->RunActions(PageType::LCPage, 4, 0);  // no score, nothing submitted
  // The order is part of the check: on a level-complete page achievements come first, then the
  // score if there is one, then analytics. Level 4 has score 0 and so goes from achievements
  // straight to analytics.
  EXPECT_EQ(heard, (std::vector<std::string>{"sign-in", "analytics 0 3 0", "achievements 3", "score 88",
                                             "analytics 6 3 88", "achievements 4", "analytics 6 4 0"}));
}

TEST_F(RunActionsTest, InterstitialsKeepTheirGapAndTakeTurnsOverTheRotation) {
  StartApp([](AdManager& m) {
    m.RotationAdsList = {1, 2};
    m.AdDelay = 90;
  });
  // Puts the last ad a whole gap before time zero, so the 90 s are already over however early the
  // test starts.
  am->LastAdShownTime = -90;
  // One full turn: load on both networks, try to show, note who appeared, close. It takes about
  // 0.7 s whether or not an ad was shown.
  auto attempt = [&] {
    PreloadInterstitials();
    am->ShowAd();
    std::string shown = OnScreen();
    CloseAd();
    return shown;
  };
  EXPECT_EQ(attempt(), "B") << "the first interstitial is allowed at once";
  Advance(30);
  int before = am->AdIndexAtRAdsList;
  EXPECT_EQ(attempt(), "") << "inside the gap";
  EXPECT_EQ(am->AdIndexAtRAdsList, before) << "a refused turn keeps the position";
  Advance(60);
  // About 91 s after the first ad. Had the refused attempt restarted the gap, this one would be
  // refused too.
  EXPECT_EQ(attempt(), "A");
  Advance(91);
  EXPECT_EQ(attempt(), "B");

  // Nothing ready anywhere: the turn is still used up and the gap starts again.
  AllAds([](SandboxAdSettings& s) { s.fill = 0; });
  // Network A's interstitial may still be waiting from an earlier preload, and a fill of 0 only
  // affects new loads, so it is thrown away by hand.
  if (ac->AdmobInterstitial) ac->AdmobInterstitial->Destroy();
  ac->AdmobInterstitial.reset();
  Advance(91);
  before = am->AdIndexAtRAdsList;
  float t = Time::time();
  EXPECT_EQ(attempt(), "");
  EXPECT_NE(am->AdIndexAtRAdsList, before);
  // The time was read before attempt, whose preload takes 0.6 s before ShowAd runs; the tolerance
  // covers that.
  EXPECT_NEAR(am->LastAdShownTime, t, 0.7f);
}

TEST_F(RunActionsTest, APreloadInsideTheGapWaitsHalfOfWhatIsLeft) {
  StartApp([](AdManager& m) {
    m.RotationAdsList = {2};
    m.AdDelay = 90;
  });
  am->LastAdShownTime = Time::time();
  Advance(30);
  am->RequestAd();
  // 30 s into a 90 s gap leaves 60, and half of that is a 30 s wait: nothing is asked for at 29.5
  // s, and the request is out by 30.5 s.
  EXPECT_TRUE(am->IsInvoking("RequestAdWithDelay"));
  Advance(29.5);
  EXPECT_FALSE(ac->AdmobInterstitial) << "not yet asked";
  Advance(1);
  EXPECT_TRUE(ac->AdmobInterstitial);

  // Without a network, or with ads off, nothing is preloaded.
  ac->AdmobInterstitial.reset();
  am->IsAdsOn = 0;
  // Puts the gap far in the past, so that the ads switch alone can be what stops the preload.
  am->LastAdShownTime = -1000;
  am->RequestAd();
  EXPECT_FALSE(ac->AdmobInterstitial);
  // Switched back on so that the next refusal comes from the missing network only.
  am->IsAdsOn = 1;
  eng().net().setReachabilityMode(ReachabilityMode::ForcedOff);
  am->RequestAd();
  EXPECT_FALSE(ac->AdmobInterstitial);
}

TEST_F(RunActionsTest, AdsOffAndNoAdsStopInterstitialsAndBannersButNotVideos) {
  for (bool launchChoice : {false, true}) {
    SCOPED_TRACE(launchChoice ? "--no-ads" : "configuration's master switch");
    // The test framework has already run SetUp and will run TearDown at the end, so each pass
    // first takes down the running app and then builds a fresh one.
    TearDown();
    SetUp();
    AdManager::noAds = launchChoice;
    StartApp([&](AdManager& m) {
      m.RotationAdsList = {2};
      m.RotationBannerAdsList = {2};
      m.RotationVideoAdsList = {2};
      if (!launchChoice) m.IsAdsOn = 0;
    });
    PreloadInterstitials();
    am->RunActions(PageType::Menu, 1, 0);
    am->RequestRewardVideo();
    Advance(3);
    EXPECT_EQ(OnScreen(), "");
    EXPECT_FALSE(BannerUp());
    // The pause page shows its ad without a wait, so it gets its own check beside the menu's
    // delayed one.
    am->RunActions(PageType::Pause, 1, 0);
    EXPECT_EQ(OnScreen(), "");
    bool rewarded = false;
    am->ShowRewardVideoWithCallback([&](bool r) { rewarded = r; });
    // Videos come from their own rotation, and neither switch holds them back.
    EXPECT_EQ(OnScreen(), "A");
    Advance(16);
    EXPECT_TRUE(rewarded);
  }
}

TEST_F(RunActionsTest, BannersTakeTheirTurnsAndTheFirstNetworkHasNone) {
  StartApp([](AdManager& m) { m.RotationBannerAdsList = {1, 2}; });
  am->ShowBannerAd();
  Advance(1);
  EXPECT_FALSE(BannerUp()) << "network B has no banner";
  // The turn is used up although network B had nothing to show. The second call then uses entry 1
  // and wraps the index back to 0.
  EXPECT_EQ(am->AdIndexAtRBannerAdsList, 1);
  am->ShowBannerAd();
  Advance(1);
  ASSERT_TRUE(BannerUp());
  EXPECT_EQ(eng().platform().sandbox().banners()[0].network, AdNetworkId::A);
  EXPECT_EQ(am->AdIndexAtRBannerAdsList, 0);
  am->hideBannerAd();
  EXPECT_FALSE(BannerUp());
}

TEST_F(RunActionsTest, TheRotationsStartAtTheirFirstEntryAndNetworkCFollowsTheLists) {
  StartApp([](AdManager& m) {
    m.RotationAdsList = {2, 3};
    m.RotationVideoAdsList = {1};
    m.RotationBannerAdsList = {};
  });
  EXPECT_EQ(am->AdIndexAtRAdsList, 0);
  EXPECT_EQ(am->AdIndexAtVideoRAdsList, 0);
  // Each flag follows whether code 3 is in the matching list: the interstitial list {2, 3} has it,
  // the video list {1} and the empty banner list don't.
  EXPECT_TRUE(ac->IsEnableUnityInterstital);
  EXPECT_FALSE(ac->IsEnableUnityReward);
  EXPECT_FALSE(ac->IsEnableUnityBannerAd);
  EXPECT_FALSE(AdController::Unity()->IsInitialized()) << "started only once the configuration is settled";
  // Moved off the start by hand, so that the return to 0 shows SetInitialAdIndex at work.
  am->AdIndexAtRAdsList = 1;
  am->SetInitialAdIndex(true);
  EXPECT_EQ(am->AdIndexAtRAdsList, 0);
  EXPECT_TRUE(AdController::Unity()->IsInitialized());
  am->ShowBannerAd();  // an empty list shows nothing
  EXPECT_FALSE(BannerUp());
}

TEST_F(RunActionsTest, FollowUpPopUpsOpenByLevelList) {
  std::vector<std::string> opened;
  AdManager::popUps.openRatePopUp = [&] { opened.push_back("rate"); };
  AdManager::popUps.openGiftBox = [&] { opened.push_back("gift"); };
  AdManager::popUps.openWatchToUnlock = [&] { opened.push_back("watch"); };
  StartApp([](AdManager& m) { m.RatingPopInLevels = {5}; });
  am->GiftPopInLevels = {10};
  am->WatchToUnlockPopList_LC = {10, 12};
  am->WatchToUnlockPopList_LF = {7};
  struct Case {
    PageType page;
    int level;
    std::vector<std::string> opened;
  };
  // Level 10 is in both the gift list and the level-complete watch list, and only the gift opens.
  // Level 12 is in the level-complete list but not the level-failed one, so the same number opens
  // nothing on LFPage.
  for (const Case& c :
       {Case{PageType::LCPage, 5, {"rate"}}, Case{PageType::LCPage, 10, {"gift"}},
        Case{PageType::LCPage, 12, {"watch"}}, Case{PageType::LFPage, 7, {"watch"}}, Case{PageType::LFPage, 12, {}}}) {
    SCOPED_TRACE(c.level);
    opened.clear();
    am->RunActions(c.page, c.level, 0);
    Advance(0.9);
    EXPECT_TRUE(opened.empty());
    // The pop-up must still be closed at 0.9 s and open by 2.1 s.
    Advance(1.2);
    EXPECT_EQ(opened, c.opened);
  }
  // The saved rating silences level 5 and the saved video unlock silences level 12, though both
  // levels are still in their lists.
  PlayerPrefs::SetString("IsRated", "true");
  PlayerPrefs::SetInt("UpgradeSingleItemWatch", 1);
  opened.clear();
  am->RunActions(PageType::LCPage, 5, 0);
  am->RunActions(PageType::LCPage, 12, 0);
  Advance(3);
  EXPECT_TRUE(opened.empty()) << "rated, and the fish already unlocked by video";
  eng().net().setReachabilityMode(ReachabilityMode::ForcedOff);
  // Level 10 opened the gift box above and neither saved flag concerns it, so only the lost
  // network can keep it closed.
  am->RunActions(PageType::LCPage, 10, 0);
  Advance(3);
  EXPECT_TRUE(opened.empty()) << "no pop-up without a network";
}

}  // namespace
