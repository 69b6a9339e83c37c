// Start-up: a first start shows the welcome page and loads nothing until it is accepted; a
// returning player reaches the menu at the earliest of four seconds and the menu-ad
// triggers; the menu scene's arrival hides the loading screen and opens the menu-ad page at
// most once per run.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/WelcomePageHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

class StartUpTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    menuLoads = 0;
    world().scenes().SubscribeSceneLoaded([this](const std::string& name, int) {
      if (name == "Menu") menuLoads += 1;
    });
  }
  // Game time at which the menu scene first reports loaded, or -1 within `seconds`.
  double MenuArrivesWithin(double seconds) {
    const double t0 = Time::time();
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (menuLoads > 0) return Time::time() - t0;
      Frames(1);
    }
    return menuLoads > 0 ? Time::time() - t0 : -1;
  }
  int menuLoads = 0;
};

TEST_F(StartUpTest, FirstStartShowsTheWelcomePageAndWaitsForItsAnswer) {
  Boot();
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true") << "saved before the page opened";
  EXPECT_TRUE(welcome->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 1);
  EXPECT_EQ(am->SessionCount, 0);
  am->OnMenuAdNotWanted();  // the configuration's trigger waits for the welcome page too
  EXPECT_LT(MenuArrivesWithin(10), 0);

  WelcomePageHandler::instance->Acceptbuttonclicked();
  EXPECT_FALSE(welcome->activeSelf());
  EXPECT_TRUE(loading->activeSelf());
  double at = MenuArrivesWithin(6);
  EXPECT_GE(at, 4.0);
  EXPECT_LT(at, 4.2);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(am->gameObject()->name(), "AdManager");
}

TEST_F(StartUpTest, AReturningPlayerReachesTheMenuAtTheEarliestTrigger) {
  struct Case {
    const char* what;
    double triggerAt;  // < 0: none
    bool picture;      // the trigger is the picture's arrival, else the configuration
    double expectFrom, expectBefore;
  };
  for (const Case& c :
       {Case{"offline: the four-second wait", -1, false, 4.0, 4.2}, Case{"configuration at 1 s", 1.0, false, 1.0, 1.2},
        Case{"picture at 2.5 s", 2.5, true, 2.5, 2.7},
        Case{"a trigger after the wait changes nothing", 5.0, false, 4.0, 4.2}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    BootReturning();
    Frames(1);
    EXPECT_FALSE(welcome->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    if (c.triggerAt >= 0)
      am->Invoke("trigger", static_cast<float>(c.triggerAt) - 1.0f / 60, [this, c] {
        if (c.picture)
          am->OnMenuAdPictureArrived(Sprite::Find("coin"));
        else
          am->OnMenuAdNotWanted();
      });
    double at = MenuArrivesWithin(8);
    EXPECT_GE(at, c.expectFrom - 1.0 / 30);
    EXPECT_LT(at, c.expectBefore);
    Advance(6);
    EXPECT_EQ(menuLoads, 1) << "the menu load starts once per run";
  }
}

TEST_F(StartUpTest, APictureAlreadyThereSendsAReturningPlayerOnAtOnce) {
  BootReturning([](AdManager& m) { m.menuAdImg = Sprite::Find("coin"); });
  double at = MenuArrivesWithin(3);
  EXPECT_GE(at, 0);
  EXPECT_LT(at, 0.3);
}

TEST_F(StartUpTest, TheMenuAdPageOpensOnceAndTheLoadingScreenGoesEveryTime) {
  int opened = 0;
  AdManager::popUps.openMenuAdPage = [&] { opened += 1; };
  BootReturning([](AdManager& m) { m.menuAdImg = Sprite::Find("coin"); });
  ASSERT_GE(MenuArrivesWithin(3), 0);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(am->IsMenuAdOpened);
  loading->SetActive(true);
  SceneLoader::LoadScene("Menu");  // back from a level
  Frames(3);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_TRUE(AdManager::instance) << "the app manager survives the scene loads";
}

TEST_F(StartUpTest, NoInterstitialCoversTheMenuAdPage) {
  for (bool withPicture : {true, false}) {
    SCOPED_TRACE(withPicture ? "menu-ad page opened" : "no picture, no page");
    TearDown();
    SetUp();
    int opened = 0;
    AdManager::popUps.openMenuAdPage = [&] { opened += 1; };
    BootReturning([withPicture](AdManager& m) {
      if (withPicture) m.menuAdImg = Sprite::Find("coin");
      m.RotationAdsList = {2};
    });
    ASSERT_GE(MenuArrivesWithin(5), 0);
    ac->RequestAdmobInterstitial();
    Advance(0.6);
    am->RunActions(AdManager::PageType::Menu, 1, 0);  // the menu's own report
    Advance(0.5);
    EXPECT_EQ(opened, withPicture ? 1 : 0);
    EXPECT_EQ(OnScreen(), withPicture ? "" : "A");
  }
}

TEST_F(StartUpTest, WithoutAWelcomePageAFirstStartStillReachesTheMenu) {
  withWelcomePage = false;
  Boot();
  double at = MenuArrivesWithin(6);
  EXPECT_GE(at, 3.9);
  EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true");
}

TEST_F(StartUpTest, TheToastRestartsOnEachMessageAndHidesItself) {
  BootReturning();
  Frames(1);
  EXPECT_FALSE(toast->activeSelf());
  am->ShowToast("one");
  EXPECT_TRUE(toast->activeSelf());
  Advance(2);
  am->ShowToast("two");  // starts over: a full showing from now
  Advance(2);
  EXPECT_TRUE(toast->activeSelf());
  Time::setTimeScale(0);  // paused game: the toast still goes
  Advance(1);
  Time::setTimeScale(1);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_EQ(toasts, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
