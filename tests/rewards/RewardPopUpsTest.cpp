// The daily gift, the welcome gift and the gift box, with their videos played by the
// real app manager on the sandbox network.
#include <gtest/gtest.h>

#include "app/AdManager.h"
#include "base/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/CoinsAddedPopUp.h"
#include "rewards/DailyGiftPage.h"
#include "rewards/GiftBoxPopUp.h"
#include "rewards/WelcomeGiftPage.h"
#include "support/AppManagerSetup.h"
#include "support/GameFixture.h"
#include "support/PopUpObject.h"

using namespace engine;

namespace {

// Plays the gift pages against the real app manager, with rewarded videos served by the sandbox
// network. SetUp gets the manager ready and waits for a first video; a test then builds its page,
// sets how the next video ends, presses the page's buttons and lets the clock run through the
// countdown. Payment is checked as a change in the store's coins. The clock has to move on after a
// video before the next one is asked for, because a new one must load first.
class RewardPopUpsTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    am = testing_support::AddAppManagerWithVideos();
    am->SetInitialAdIndex(true);
    // Three seconds fixes the length of every wait below: Advance(5) covers the whole countdown
    // and what the page does after it.
    eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo).adSeconds = 3;
    GameObject::Create("Callbacks")->AddComponent<CallbacksController>();
    canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    Advance(1);  // the first video has loaded
  }
  template <class T>
  T* Make(const char* name, std::function<void(T&, GameObject*)> wire) {
    return testing_support::MakePopUp<T>(name, canvas, std::move(wire));
  }
  static GameObject* Btn(const char* name, GameObject* parent) {
    GameObject* b = GameObject::CreateUI(name, parent);
    b->AddComponent<Button>();
    return b;
  }
  // The outcome stays set for later videos until it is changed, so a test must call this before
  // the press that starts the video.
  void VideoEnds(AdOutcome outcome) {
    eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo).outcome = outcome;
  }
  AdManager* am = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(RewardPopUpsTest, TheDailyGiftPaysOnceAClaimAndDoublesOnlyAfterAWatchedVideo) {
  DailyGiftPage* page = Make<DailyGiftPage>("DailyGift", [](DailyGiftPage& p, GameObject* root) {
    p.PopUp = GameObject::CreateUI("Panel", root);
    p.Claim = Btn("Claim", p.PopUp.get());
    p.ClaimDouble = Btn("ClaimDouble", p.PopUp.get());
    p.CloseBtn = Btn("Close", p.PopUp.get());
    p.CoinEffect = GameObject::CreateUI("Coins", p.PopUp.get());
  });
  EXPECT_FALSE(page->gameObject()->activeSelf()) << "hidden until opened";
  struct Case {
    const char* how;
    bool video;
    AdOutcome outcome;
    int paid;
  };
  // The four cases share one page, so each also checks that opening it again clears the claim
  // before. The last one expects 1000 and not 2000: a doubled claim earlier on must not carry
  // over.
  const Case cases[] = {{"claim", false, AdOutcome::WatchToEnd, 1000},
                        {"watched video", true, AdOutcome::WatchToEnd, 2000},
                        {"video closed early", true, AdOutcome::CloseEarly, 1000},
                        {"claim after a doubled one", false, AdOutcome::WatchToEnd, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The wallet keeps growing through the loop, to 5000 after the last case, so each case
    // compares with its own start.
    int before = StoreManager::GetCoins();
    page->Open();
    EXPECT_EQ(page->CoinsCount, 1000);
    Advance(3);
    if (c.video) {
      VideoEnds(c.outcome);
      page->ClaimVideoBtnClick();
      // 3 s of video and 1.5 s of closing delay make 4.5 s, inside the 5 s allowed. A video closed
      // early still pays the single 1000 and closes the page.
      Advance(5);  // the video's countdown; the page closes 1.5 s after the claim
    } else {
      page->ClaimBtnClick();
      page->ClaimBtnClick();  // a second tap within the closing delay pays nothing
      page->ClaimVideoBtnClick();
      EXPECT_FALSE(page->Claim->GetComponent<Button>()->interactable());
      EXPECT_TRUE(page->CoinEffect->activeSelf());
      // Just past the 1.5 s closing delay, so the taps above all fell while the page was still
      // open.
      Advance(1.6);
    }
    EXPECT_EQ(StoreManager::GetCoins() - before, c.paid);
    EXPECT_FALSE(page->gameObject()->activeSelf()) << "closed after the claim";
    Advance(2);  // the next video loads
  }
}

TEST_F(RewardPopUpsTest, TheWelcomeGiftPaysItsAmountOnceAndGoesOn) {
  // The page takes its amount from the app manager, so this is set before it opens. Two presses
  // must add 500, not 1000.
  am->WelcomeGiftReward = 500;
  WelcomeGiftPage* page = Make<WelcomeGiftPage>("WelcomeGift", [](WelcomeGiftPage& p, GameObject* root) {
    p.PopUp = GameObject::CreateUI("Panel", root);
    p.ClaimBtn = Btn("Claim", p.PopUp.get());
  });
  int before = StoreManager::GetCoins();
  page->Open();
  page->claimBtnClick();
  page->claimBtnClick();
  EXPECT_EQ(StoreManager::GetCoins() - before, 500);
  EXPECT_FALSE(page->gameObject()->activeSelf());
}

TEST_F(RewardPopUpsTest, TheGiftBoxOpensForAWatchedVideoAndHandsAGiftToTheRewardPopUp) {
  GameObject* coinsRoot = GameObject::CreateUI("CoinsAdded", canvas);
  // Built by hand in the same way as a page: off, wired, then switched on, when it hides itself
  // again. Only Desc is wired, since the test reads just that line and gotCoins.
  coinsRoot->SetActive(false);
  auto* coins = coinsRoot->AddComponent<CoinsAddedPopUp>();
  coins->Desc = GameObject::CreateUI("Desc", coinsRoot)->AddComponent<Text>();
  coinsRoot->SetActive(true);
  GiftBoxPopUp* box = Make<GiftBoxPopUp>("GiftBox", [](GiftBoxPopUp& p, GameObject* root) {
    p.PopUp = GameObject::CreateUI("Panel", root);
    p.ContinueBtn = Btn("Continue", p.PopUp.get());
    p.NoThanksBtn = Btn("NoThanks", p.PopUp.get());
  });
  am->GiftBoxCoinsList = {300, 700, 900};
  int before = StoreManager::GetCoins();

  box->Open();
  VideoEnds(AdOutcome::CloseEarly);
  box->ContinueBtnClick();
  Advance(5);
  EXPECT_TRUE(box->gameObject()->activeSelf()) << "an unfinished video leaves the box up";
  EXPECT_FALSE(coinsRoot->activeSelf());

  VideoEnds(AdOutcome::WatchToEnd);
  box->ContinueBtnClick();
  Advance(5);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  ASSERT_TRUE(coinsRoot->activeSelf());
  EXPECT_EQ(coins->Desc->text(), "Congratulations! Claim your gift.");
  // Which of the three amounts is handed over is not fixed, so the test accepts each of them.
  EXPECT_TRUE(coins->gotCoins == 300 || coins->gotCoins == 700 || coins->gotCoins == 900) << coins->gotCoins;
  EXPECT_EQ(StoreManager::GetCoins(), before) << "paid only when claimed";

  // No gift configured: the box closes after the video and nothing is offered.
  coins->Close();
  am->GiftBoxCoinsList.clear();
  // Gives the next video time to load. It will again be watched to the end, as that outcome is
  // still set, so the empty list is the only thing that changed.
  Advance(2);
  box->Open();
  box->ContinueBtnClick();
  Advance(5);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_FALSE(coinsRoot->activeSelf());
}

}  // namespace
