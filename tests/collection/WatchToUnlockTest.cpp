// The watch-to-unlock offer: which item it offers, what a watched video unlocks, and the
// success panel that stays until the scene is made again.
#include <gtest/gtest.h>

#include "app/AdManager.h"
#include "collection/WatchToUnlockPopUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "support/AppManagerSetup.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// Builds the offer pop-up by hand under a canvas, with three previews and a sandbox ad network
// that plays rewarded videos. Opening the pop-up searches for a locked item, the button plays a
// video, and a video watched to its end saves the unlock and swaps the offer for the success
// panel. Positions in the list and item ids are different numbers here, and saved preferences
// carry the state between the steps.
class WatchToUnlockTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    am = testing_support::AddAppManagerWithVideos();
    am->SetInitialAdIndex(true);
    // The tests advance 5 seconds after a click, which leaves room for this video to finish.
    eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo).adSeconds = 3;
    am->Upgrades_N_Camera = GameObject::Create("PreviewCamera");
    am->Upgrades_N_Camera->SetActive(false);
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* root = GameObject::CreateUI("WatchToUnlock", canvas);
    // Stays inactive while the references below are filled in, so the pop-up first becomes active
    // with its panels and items in place.
    root->SetActive(false);
    pop = root->AddComponent<WatchToUnlockPopUp>();
    pop->PopUp = GameObject::CreateUI("Panel", root);
    pop->WatchTounlockPop = GameObject::CreateUI("Offer", pop->PopUp.get());
    pop->CongratulationsPop = GameObject::CreateUI("Done", pop->PopUp.get());
    pop->NoThanksBtn = GameObject::CreateUI("NoThanks", pop->PopUp.get());
    for (int i = 0; i < 3; ++i) pop->AllUpgrades.push_back(GameObject::CreateUI("Preview", pop->PopUp.get()));
    // Runs parallel to the previews: position 0 is item 3, position 1 is item 5 and position 2 is
    // item 8. Both lists must keep the same length and order.
    pop->UnlockUpgradeIndexs = {3, 5, 8};
    root->SetActive(true);
    Advance(1);
  }
  // Takes a position in the list, not an item id.
  bool Shown(int i) const { return pop->AllUpgrades[i]->activeSelf(); }
  AdManager* am = nullptr;
  WatchToUnlockPopUp* pop = nullptr;
};

TEST_F(WatchToUnlockTest, TheSearchStartsAtTheSavedPositionSkipsUnlockedItemsAndWraps) {
  struct Case {
    std::vector<int> unlocked;
    int saved;
    // A position, while the unlocked list above holds item ids.
    int offered;
  };
  const Case cases[] = {
      {{5}, 1, 2},     // id 5 is unlocked: position 2 (id 8), which is saved
      {{8}, 2, 0},     // past the end wraps to the first
      {{}, -3, 0},     // a saved position outside the list counts as 0
      {{}, 3, 0},      //
      {{3, 5}, 0, 2},  //
  };
  for (const Case& c : cases) {
    // The cases share one set of preferences, so an unlock left by the previous case would change
    // the search.
    PlayerPrefs::DeleteAll();
    for (int id : c.unlocked) PlayerPrefs::SetInt(WatchToUnlockPopUp::ItemKey(id), 1);
    PlayerPrefs::SetInt("CurrentUpgradeIndex", c.saved);
    // With items 3 and 5 unlocked and 0 saved, the search passes positions 0 and 1 and stops at 2.
    EXPECT_EQ(pop->GetLockedUpgradeIndex(), c.offered) << c.saved;
    // What is saved afterwards is checked only for a starting position that lies inside the list.
    if (c.saved >= 0 && c.saved < 3) {
      EXPECT_EQ(PlayerPrefs::GetInt("CurrentUpgradeIndex"), c.offered);
    }
  }
}

TEST_F(WatchToUnlockTest, AWatchedVideoUnlocksTheOfferedItemAndTheSuccessPanelStays) {
  // With all three items unlocked the search finds nothing, and Open leaves the pop-up closed.
  for (int id : {3, 5, 8}) PlayerPrefs::SetInt(WatchToUnlockPopUp::ItemKey(id), 1);
  pop->Open();
  EXPECT_FALSE(pop->gameObject()->activeSelf()) << "nothing left to offer";
  // Clears the unlocks and the saved position, so the next search offers position 0, which is item
  // 3.
  PlayerPrefs::DeleteAll();

  pop->Open();
  ASSERT_TRUE(pop->gameObject()->activeSelf());
  EXPECT_TRUE(pop->WatchTounlockPop->activeSelf());
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(am->Upgrades_N_Camera->activeSelf());
  eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo).outcome = AdOutcome::CloseEarly;
  pop->WatchToUnlockBtnClick();
  Advance(5);
  // This is the saved key of item 3, the one on offer. GetInt gives 0 for a key never written.
  EXPECT_EQ(PlayerPrefs::GetInt("Daridudad_3"), 0) << "an unfinished video unlocks nothing";
  // The offer stays up after a video that was broken off, so the player can try again.
  EXPECT_TRUE(pop->WatchTounlockPop->activeSelf());

  eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo).outcome = AdOutcome::WatchToEnd;
  Advance(2);
  pop->WatchToUnlockBtnClick();
  Advance(5);
  EXPECT_EQ(PlayerPrefs::GetInt("Daridudad_3"), 1);
  EXPECT_TRUE(pop->CongratulationsPop->activeSelf());
  EXPECT_FALSE(pop->WatchTounlockPop->activeSelf());
  // The preview of the item just won stays visible beside the success panel.
  EXPECT_TRUE(Shown(0));
  EXPECT_EQ(PlayerPrefs::GetInt("UpgradeSingleItemWatch"), 1);
  pop->ContinueBtnClick();
  EXPECT_FALSE(pop->gameObject()->activeSelf());
  EXPECT_FALSE(am->Upgrades_N_Camera->activeSelf());

  // Until the scene is made again, any opening shows the success panel once more.
  PlayerPrefs::SetInt("UpgradeSingleItemWatch", 0);
  // Items 5 and 8 are still locked, yet no new offer appears. The flag was set to 0 just before,
  // so reading 1 below proves that this opening wrote it again.
  pop->Open();
  EXPECT_TRUE(pop->CongratulationsPop->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("UpgradeSingleItemWatch"), 1);
}

}  // namespace
