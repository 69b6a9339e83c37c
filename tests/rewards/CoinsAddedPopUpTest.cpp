// The reward confirmation pop-up: texts, its entrance, and the two claims.
#include <gtest/gtest.h>

#include "app/AdManager.h"
#include "base/StoreManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "rewards/CallbacksController.h"
#include "rewards/CoinsAddedPopUp.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// Runs the real pop-up on a small canvas built by hand and checks it from outside: its texts, the
// scale of its buttons, whether its object is active, and the coins in the store. Each test opens
// it with an amount and a type, then moves the clock with Advance or calls the button handlers
// directly. The payment tests add the callbacks helper or the app manager only where they need it,
// so the pop-up is also seen working without them.
class CoinsAddedPopUpTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* root = GameObject::CreateUI("CoinsAdded", canvas);
    // Kept off while the fields are filled in, so the component wakes only once its panel, buttons
    // and texts are in place.
    root->SetActive(false);
    popup = root->AddComponent<CoinsAddedPopUp>();
    popup->PopUp = GameObject::CreateUI("Panel", root);
    popup->ClaimBtn = GameObject::CreateUI("Claim", popup->PopUp.get());
    popup->Claim2XBtn = GameObject::CreateUI("Claim2X", popup->PopUp.get());
    popup->Desc = GameObject::CreateUI("Desc", popup->PopUp.get())->AddComponent<Text>();
    popup->RewardDesc = GameObject::CreateUI("Amount", popup->PopUp.get())->AddComponent<Text>();
    popup->Desc->setText("before");
    root->SetActive(true);  // wakes, records itself and switches itself off
  }
  bool Open() const { return popup->gameObject()->activeSelf(); }
  float Scale(const Ref<GameObject>& b) const { return b->transform()->localScale().x; }
  CoinsAddedPopUp* popup = nullptr;
};

TEST_F(CoinsAddedPopUpTest, HidesItselfWhenCreatedAndChoosesTheThankYouLine) {
  EXPECT_EQ(CoinsAddedPopUp::instance.get(), popup);
  EXPECT_FALSE(Open());
  struct Case {
    int type;
    const char* desc;
  };
  // One pop-up takes the cases in order without being closed. Type 2 is repeated just before -1
  // because -1 keeps the line already there; straight after type 9 that line would be empty and
  // prove nothing.
  for (Case c :
       {Case{1, "Thank you for Watching!"}, Case{2, "Thank you for Sharing!"}, Case{3, "Thank you for Rating!"},
        Case{4, ""}, Case{0, ""}, Case{5, "Congratulations! Claim your gift."}, Case{6, ""}, Case{9, ""},
        Case{2, "Thank you for Sharing!"}, Case{-1, "Thank you for Sharing!"}}) {
    popup->Open(700 + c.type, c.type);
    EXPECT_EQ(popup->Desc->text(), c.desc) << c.type;
    EXPECT_EQ(popup->RewardDesc->text(), std::to_string(700 + c.type));
    EXPECT_EQ(popup->gotCoins, 700 + c.type);
  }
  EXPECT_TRUE(Open());
  popup->Close();
  EXPECT_FALSE(Open());
}

TEST_F(CoinsAddedPopUpTest, ThePanelSlidesInAndTheDoubleClaimComesTwoSecondsBeforeThePlainOne) {
  popup->Open(700, 1);
  EXPECT_NEAR(popup->PopUp->transform()->localPosition().y, 1000, 1e-3);
  EXPECT_EQ(Scale(popup->ClaimBtn), 0.0f);
  EXPECT_EQ(Scale(popup->Claim2XBtn), 0.0f);
  Advance(0.45);
  EXPECT_NEAR(popup->PopUp->transform()->localPosition().y, -20, 1e-3);
  Advance(0.5);  // 0.95 s
  EXPECT_NEAR(Scale(popup->Claim2XBtn), 1, 1e-4);
  EXPECT_EQ(Scale(popup->ClaimBtn), 0.0f);
  Advance(1.5);  // 2.45 s
  EXPECT_EQ(Scale(popup->ClaimBtn), 0.0f);
  // This makes 3.05 s since Open. The plain claim was still at zero at 2.45 s, so it grows to full
  // size between the two.
  Advance(0.6);
  EXPECT_NEAR(Scale(popup->ClaimBtn), 1, 1e-4);

  popup->Open(20, 1);  // opening again starts the buttons over
  EXPECT_EQ(Scale(popup->ClaimBtn), 0.0f);
  Advance(3.1);
  EXPECT_NEAR(Scale(popup->ClaimBtn), 1, 1e-4);
}

TEST_F(CoinsAddedPopUpTest, ClaimPaysTheAmountAndCloses) {
  GameObject::Create("Callbacks")->AddComponent<CallbacksController>();
  popup->Open(700, 5);
  popup->ClaimBtnClick();
  EXPECT_EQ(StoreManager::GetCoins(), 700);
  EXPECT_FALSE(Open());
  // Clears only the shared pointer; the helper object stays in the world. The pop-up now has to
  // pay by itself: 700 + 30 = 730.
  CallbacksController::instance.reset();
  popup->Open(30, 5);
  popup->ClaimBtnClick();
  EXPECT_EQ(StoreManager::GetCoins(), 730) << "paid straight into the wallet without the helper";
}

TEST_F(CoinsAddedPopUpTest, DoubleClaimPaysOnlyForAFinishedVideo) {
  popup->Open(700, 1);
  popup->Claim2XBtnClick();  // no app manager, no video
  EXPECT_TRUE(Open());
  EXPECT_EQ(StoreManager::GetCoins(), 0);

  auto* am = GameObject::Create("AdManager")->AddComponent<AdManager>();
  popup->Claim2XBtnClick();
  // The test reports the end of the video itself, so no ad has to load or play here.
  am->VideoWatchedSuccessfully(false);  // closed early
  Advance(1);
  EXPECT_TRUE(Open());
  EXPECT_EQ(StoreManager::GetCoins(), 0);

  popup->Claim2XBtnClick();
  am->VideoWatchedSuccessfully(true);
  am->VideoWatchedSuccessfully(true);  // a second report of the same video pays nothing more
  // Twice 700, paid at the first report before any time passes. The pop-up closes later, between
  // 0.4 s and 0.6 s after it.
  EXPECT_EQ(StoreManager::GetCoins(), 1400);
  Advance(0.4);
  EXPECT_TRUE(Open());
  Advance(0.2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(StoreManager::GetCoins(), 1400);
}

}  // namespace
