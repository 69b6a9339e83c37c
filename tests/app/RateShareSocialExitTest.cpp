// The rate, share and exit pop-ups and the social-follow rotation.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/ExitPopUp.h"
#include "app/RatePage.h"
#include "app/SharePage.h"
#include "app/SocialBtnsController.h"
#include "base/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/PopUpObject.h"

using namespace engine;

namespace {

// Boots the app as a returning player, puts a bare canvas under the world and builds each pop-up
// on it with only the objects its test needs. The tests then tap through the page methods and read
// the outcome from four places: the coin balance, the saved preferences, the opened links and the
// toasts. Rewards arrive on a delay, so time has to be advanced before a balance says anything.
class AppPopUpsTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    BootReturning();
    Frames(2);
    canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    // The launcher reports success for each address, so the pages see a link that opened.
    eng().platform().sandbox().SetLinkLauncher([](const std::string&) { return true; });
  }
  template <class T>
  T* Make(const char* name, std::function<void(T&, GameObject*)> wire) {
    // The wire function fills in the page's object references, which a scene would otherwise
    // supply.
    return testing_support::MakePopUp<T>(name, canvas, std::move(wire));
  }
  const std::vector<std::string>& links() { return eng().platform().sandbox().openedLinks(); }
  GameObject* canvas = nullptr;
};

TEST_F(AppPopUpsTest, StarsChooseBetweenTheStoreAndAThankYouAndEitherSavesTheRating) {
  RatePage* rate = Make<RatePage>("Rate", [](RatePage& p, GameObject* root) {
    p.PopUp = GameObject::CreateUI("Panel", root);
    p.RateBtn = GameObject::CreateUI("Rate", root);
    p.ThankYouBtn = GameObject::CreateUI("Thanks", root);
    for (int i = 0; i < 5; ++i) p.FillStars.push_back(GameObject::CreateUI("Star", root));
  });
  int raised = 0;
  // The callback list is static and the lambda holds a reference to a local, so the token must be
  // removed before the test returns.
  int token = RatePage::RateSuccessCallBack.Add([&] { ++raised; });
  auto filled = [&] {
    int n = 0;
    for (auto& s : rate->FillStars) n += s->activeSelf();
    return n;
  };
  am->RateCoins = 150;
  int before = StoreManager::GetCoins();

  am->ShowRatePopUp();
  ASSERT_TRUE(rate->gameObject()->activeSelf());
  EXPECT_EQ(filled(), 0);
  rate->StarClick(5);
  rate->StarClick(2);
  // Tapping 5 and then 2 leaves all five stars lit, yet the button follows the last tap: two stars
  // bring the thank-you.
  EXPECT_EQ(filled(), 5) << "stars above the tapped one keep what they showed";
  EXPECT_TRUE(rate->ThankYouBtn->activeSelf());
  EXPECT_FALSE(rate->RateBtn->activeSelf());
  rate->ThankYouClick();
  // Three seconds is longer than the 2 s reward delay, so an unchanged balance means no payment is
  // still on its way.
  Advance(3);
  EXPECT_EQ(PlayerPrefs::GetString("IsRated"), "true");
  EXPECT_EQ(StoreManager::GetCoins(), before) << "a thank-you pays nothing";
  EXPECT_TRUE(links().empty());

  // The page can be opened again although the rating is already saved; four stars now bring the
  // store button.
  rate->Open();
  rate->StarClick(4);
  EXPECT_TRUE(rate->RateBtn->activeSelf());
  rate->RateClick();
  EXPECT_FALSE(rate->gameObject()->activeSelf());
  ASSERT_EQ(links().size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test that
  // leaves the package name open.
  EXPECT_EQ(links()[0].rfind("market://details?id=", 0), 0u);
  // 1.9 s and then 0.2 s more straddle the 2 s delay: nothing at 1.9, paid by 2.1.
  Advance(1.9);
  EXPECT_EQ(StoreManager::GetCoins(), before);
  Advance(0.2);
  EXPECT_EQ(StoreManager::GetCoins(), before + 150) << "the rating coins come 2 s later";
  // One call from the thank-you and one from the store button; both ways of rating raise the
  // callback.
  EXPECT_EQ(raised, 2);
  RatePage::RateSuccessCallBack.Remove(token);
}

TEST_F(AppPopUpsTest, SharingWithoutThePhonePlugInPaysNothingAndSaysSo) {
  SharePage* share = Make<SharePage>("Share", [](SharePage& p, GameObject* root) {
    p.PopUp = GameObject::CreateUI("Panel", root);
    p.CloseBtn = GameObject::CreateUI("Close", root);
  });
  am->ShareCoins = 100;
  am->ShareUrl = "https://www.example.com/pinfall";
  int before = StoreManager::GetCoins();
  am->ShowSharePopUp();
  share->ShareClick();
  // Waits past the reward delay before comparing coins, so a late payment would be caught too.
  Advance(3);
  EXPECT_EQ(StoreManager::GetCoins(), before);
  EXPECT_EQ(toasts, std::vector<std::string>{"Sharing is not available on this device"});
  EXPECT_FALSE(share->gameObject()->activeSelf());

  std::vector<std::string> shared;
  // From here on the plug-in class exists. The handler keeps the method name and its first
  // argument and reports success, which lets the second attempt earn the 100 coins.
  eng().platform().sandbox().AddPluginClass("com.vorel.webviewhandler.WebViewActivity",
                                            [&](const std::string& method, const std::vector<std::string>& args) {
                                              shared.push_back(method + " " + (args.empty() ? "" : args[0]));
                                              return PluginResult{true, "", ""};
                                            });
  share->Open();
  share->ShareClick();
  Advance(2.1);
  EXPECT_EQ(shared, std::vector<std::string>{"FBShare https://www.example.com/pinfall"});
  EXPECT_EQ(StoreManager::GetCoins(), before + 100);
  EXPECT_EQ(PlayerPrefs::GetString("IsFBShared"), "true");
}

TEST_F(AppPopUpsTest, OneSocialButtonAtATimeAndAUsedNetworkIsGoneForGood) {
  std::vector<GameObject*> buttons;
  SocialBtnsController* social = Make<SocialBtnsController>("Social", [&](SocialBtnsController& s, GameObject* root) {
    for (auto* ref : {&s.FacebookBtn, &s.YoutubeBtn, &s.TwitterBtn, &s.InstagramBtn}) {
      *ref = GameObject::CreateUI("Button", root);
      // Kept in the order facebook, youtube, twitter, instagram, so an index into this list names
      // a network in the checks below.
      buttons.push_back(ref->get());
    }
    s.FBRewardCoins = 50;
  });
  // Gives the index of the single visible button, -1 when none is visible and 99 when several are,
  // so a doubled button can't pass for a correct one.
  auto shown = [&] {
    int which = -1, count = 0;
    for (int i = 0; i < 4; ++i)
      if (buttons[i]->activeSelf()) which = i, ++count;
    return count == 1 ? which : count == 0 ? -1 : 99;
  };
  EXPECT_EQ(shown(), 0) << "a fresh install starts with the first network";
  // The saved number runs one ahead of the visible index: button 0 is showing while 1 is stored,
  // and after the tap button 1 shows with 2 stored.
  EXPECT_EQ(PlayerPrefs::GetInt("ScocialBtnType"), 1);
  int before = StoreManager::GetCoins();
  social->FacebookBtnClick();
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ScocialBtnType"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("FacebookUsed"), "true");
  Advance(2.1);
  EXPECT_EQ(StoreManager::GetCoins(), before + 50);
  // Damaged or spent positions start the turn again without a crash.
  for (int saved : {99, -3, 4}) {
    PlayerPrefs::SetInt("ScocialBtnType", saved);
    social->Open();
    // The turn starts over, but Facebook was used above, so the first button still allowed is
    // index 1 and not 0.
    EXPECT_EQ(shown(), 1) << saved;
  }
  // Text under a key that is read as a number; the check asks only that some button still shows.
  PlayerPrefs::SetString("ScocialBtnType", "abc");
  social->Open();
  EXPECT_NE(shown(), -1);
  for (const char* key : {"YoutubeUsed", "TwitterUsed", "InstagramUsed"}) PlayerPrefs::SetString(key, "true");
  social->Open();
  EXPECT_EQ(shown(), -1) << "every page opened: no button";
}

TEST_F(AppPopUpsTest, TheBackKeyOpensAndClosesTheExitConfirmation) {
  ExitPopUp* exit = Make<ExitPopUp>("Exit", [](ExitPopUp& e, GameObject* root) {
    e.ExitInNoNet = GameObject::CreateUI("Root", root);
    e.PopUp = GameObject::CreateUI("Panel", e.ExitInNoNet.get());
  });
  // Key down and key up each get their own frame, so every call is one complete press and the next
  // call counts as a new one.
  auto back = [&] {
    eng().input().KeyDown(KeyCode::Escape);
    Frames(1);
    eng().input().KeyUp(KeyCode::Escape);
    Frames(1);
  };
  EXPECT_FALSE(exit->ExitInNoNet->activeSelf());
  back();
  EXPECT_TRUE(exit->isOpen());
  EXPECT_TRUE(exit->ExitInNoNet->activeSelf());
  back();
  EXPECT_FALSE(exit->isOpen());
  // Opens the pop-up a third time so that the No button can be tried; closing that way must not
  // ask the app to quit.
  back();
  exit->NoClick();
  EXPECT_FALSE(exit->ExitInNoNet->activeSelf());
  EXPECT_FALSE(eng().platform().app().quitRequested());
  exit->YesClick();
  EXPECT_TRUE(eng().platform().app().quitRequested());
}

}  // namespace
