// The fish collection page of the shipped game scene: buying with exact and short
// balances, an unlock that survives a restart, and the rewarded videos that unlock a fish
// or pay 1000, 2000, then 3000 coins.
#include <gtest/gtest.h>

#include "app/AdManager.h"
#include "base/StoreManager.h"
#include "collection/UpgradeHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "registry/GameRegistry.h"
#include "support/AppManagerSetup.h"
#include "support/GameFixture.h"
#include "ui/UIHandlerBase.h"

using namespace engine;
using BaseGame::UpgradeHandler;

namespace {

class FishCollectionTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::string err;
    ASSERT_TRUE(scene::RegisterBuildList(world().scenes(), &err)) << err;
    PlayerPrefs::SetInt("_fishesAvail", 3);  // play has reached fish 0 to 3
  }
  // The game scene, with the collection page up.
  UpgradeHandler* OpenCollection() {
    std::string err;
    EXPECT_TRUE(world().scenes().LoadNow(world().scenes().BuildIndexOf("MainGame_New"), &err)) << err;
    Frames(2);
    UIHandlerBase::Instance->ShowPage(3, 0);
    Advance(1.5);
    return UpgradeHandler::Instance.get();
  }
  void Pick(UpgradeHandler* h, int fish) { h->SelectFish(h->upgrades[fish]->transform()); }
  void Videos(float seconds) {
    AdManager* am = testing_support::AddAppManagerWithVideos();
    am->SetInitialAdIndex(true);
    eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo).adSeconds = seconds;
    Advance(1);
  }
};

TEST_F(FishCollectionTest, AFishIsBoughtForExactlyItsPriceAndStaysBoughtAfterARestart) {
  UpgradeHandler* h = OpenCollection();
  ASSERT_TRUE(h);
  int price = h->prices[2];
  StoreManager::AddCoins(price - 1 - StoreManager::GetCoins(), false);
  Pick(h, 2);
  h->BuyChar(1);
  Advance(1);
  EXPECT_EQ(StoreManager::GetCoins(), price - 1) << "one coin short buys nothing";
  EXPECT_FALSE(UpgradeHandler::unlocked[2]);

  StoreManager::AddCoins(1, false);
  h->BuyChar(1);
  h->BuyChar(1);  // a second tap while the page closes
  Advance(1);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_TRUE(UpgradeHandler::unlocked[2]);

  // A new launch reads the flags back from the saved settings.
  ResetGameStatics();
  h = OpenCollection();
  ASSERT_TRUE(h);
  ASSERT_GT(UpgradeHandler::unlocked.size(), 2u);
  EXPECT_TRUE(UpgradeHandler::unlocked[2]);
  EXPECT_FALSE(UpgradeHandler::unlocked[3]);
}

TEST_F(FishCollectionTest, VideosUnlockAFishOrPayRisingCoinsThenTheButtonStops) {
  UpgradeHandler* h = OpenCollection();
  ASSERT_TRUE(h);
  Videos(1);
  SandboxAdSettings& video = eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo);
  video.outcome = AdOutcome::CloseEarly;
  video.closeAfter = 0.5f;
  h->WatchToUnlock(5);
  Advance(3);
  EXPECT_FALSE(UpgradeHandler::unlocked[5]) << "an unfinished video unlocks nothing";
  video.outcome = AdOutcome::WatchToEnd;
  h->WatchToUnlock(5);
  Advance(3);
  EXPECT_TRUE(UpgradeHandler::unlocked[5]);

  GameObject* b = GameObject::CreateUI("CoinsVideo");
  Button* btn = b->AddComponent<Button>();
  std::vector<int> paid;
  for (int i = 0; i < 3; ++i) {
    int before = StoreManager::GetCoins();
    h->WatchToAddCoins(btn);
    Advance(4);  // the video, then 1.5 s
    paid.push_back(StoreManager::GetCoins() - before);
  }
  EXPECT_EQ(paid, (std::vector<int>{1000, 2000, 3000}));
  EXPECT_FALSE(btn->interactable()) << "after the third payment the button is off";

  // A random fish goes into play without being bought.
  std::vector<bool> before = UpgradeHandler::unlocked;
  h->UnlockRandom();
  EXPECT_EQ(UpgradeHandler::unlocked, before);
}

}  // namespace
