// The key chest page as laid out in content/pages/chest_page.json, played through its
// wired buttons inside the game scene.
#include <gtest/gtest.h>

#include <set>

#include "app/AdManager.h"
#include "base/GameEnums.h"
#include "base/StoreManager.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneCall.h"
#include "engine/core/World.h"
#include "engine/net/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonActions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/ChestHandler.h"
#include "game/actors/ChestSelection.h"
#include "game/levels/GameManager.h"
#include "support/AppManagerSetup.h"
#include "support/LevelFixture.h"
#include "ui/UIHandlerBase.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

class ChestTest : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel(testing_support::LevelOptions::Dry());
    std::optional<std::string> text = Resources::LoadText("pages/chest_page.json");
    ASSERT_TRUE(text);
    std::string err;
    auto roots = scene::BuildFromJson(*text, "pages/chest_page.json", nullptr, &err);
    ASSERT_EQ(roots.size(), 1u) << err;
    page = roots[0];
    handler = page->GetComponent<ChestHandler>();
    ASSERT_TRUE(handler);
    PlayerPrefs::SetInt(GameEnums::keysCollected, 3);
  }
  void Open() {
    page->SetActive(true);
    Frames(1);
  }
  Transform* ChestAt(int i) const { return handler->chestGrid->child(i)->transform(); }
  static Image* Icon(Transform* chest, const char* name) {
    return chest->gameObject()->FindChild(name)->GetComponent<Image>();
  }
  static std::string Prize(Transform* chest) {
    return chest->gameObject()->FindChild("prizeTxt")->GetComponent<Text>()->text();
  }
  static void Click(GameObject* g) { g->GetComponent<Button>()->onClick.Invoke(); }
  void ClickChest(int i) { Click(ChestAt(i)->gameObject()); }
  static bool Closed(Transform* chest) {
    return chest->gameObject()->GetComponent<Button>()->enabled() && Icon(chest, "Chest icon")->enabled() &&
           !Icon(chest, "Chest selection")->enabled() && !Icon(chest, "coin icon")->enabled() && Prize(chest).empty() &&
           Tween::CountOf(chest->gameObject()) == 1;
  }
  std::vector<GameObject*> Coins() const {
    std::vector<GameObject*> out;
    GameObject* tpl = handler->coinRef.get();
    for (auto& c : tpl->parent()->children())
      if (c.get() != tpl && c->name() == tpl->name() && !c->destroyed()) out.push_back(c.get());
    return out;
  }
  bool Shown(const Ref<GameObject>& g) const { return g && g->activeSelf(); }
  float KeyScale(int k) const { return handler->keys[k]->transform()->localScale().x; }

  GameObject* page = nullptr;
  ChestHandler* handler = nullptr;
};

// Every reference is wired, each chest calls OpenChest with itself, and the page opens on
// a fresh grid of pulsing closed chests.
TEST_F(ChestTest, ThePageIsWiredAndOpensFresh) {
  EXPECT_FALSE(page->activeSelf()) << "the chest button opens it";
  for (bool wired :
       {bool(handler->chestGrid), bool(handler->toHide), bool(handler->watchVideoForKeys), bool(handler->backBtn),
        bool(handler->rewardTxt), bool(handler->effect), bool(handler->coinRef), bool(handler->destinatioPoint)})
    EXPECT_TRUE(wired);
  ASSERT_EQ(handler->keys.size(), 3u);
  for (auto& k : handler->keys) EXPECT_TRUE(k);
  EXPECT_FALSE(handler->coinRef->activeSelf());
  EXPECT_TRUE(handler->coinRef->GetComponent<AudioSource>());
  auto calls = [](GameObject* g) { return g->GetComponent<ButtonActions>()->onClick; };
  for (auto [button, method] : {std::pair{handler->backBtn.get(), "ShowLC"},
                                std::pair{handler->watchVideoForKeys.get(), "WatchVideoToGetKeys"}}) {
    auto c = calls(button);
    ASSERT_EQ(c.size(), 1u);
    Component* target = nullptr;
    const ActionDesc* action = nullptr;
    ASSERT_TRUE(c[0].Resolve(&target, &action)) << method;
    EXPECT_EQ(target, handler);
    EXPECT_EQ(action->name, method);
  }

  Open();
  ASSERT_EQ(handler->chests.size(), 9u);
  EXPECT_TRUE(Shown(handler->toHide));
  EXPECT_FALSE(Shown(handler->backBtn));
  EXPECT_FALSE(Shown(handler->watchVideoForKeys));
  EXPECT_EQ(handler->rewardTxt->text(), "");
  for (int i = 0; i < 9; ++i) {
    Transform* chest = ChestAt(i);
    EXPECT_EQ(handler->chests[i].get(), chest);
    EXPECT_TRUE(chest->gameObject()->GetComponent<ChestSelection>());
    auto c = calls(chest->gameObject());
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].method, "ChestHandler.OpenChest");
    EXPECT_EQ(c[0].objectArg.get(), chest->gameObject());
    EXPECT_TRUE(Closed(chest)) << i;
  }
  Advance(0.5);
  EXPECT_GT(ChestAt(0)->localScale().x, 1.0f) << "the chests pulse";
}

// The first opening saves zero keys at once; the prize shows at once and reaches the wallet
// two seconds later, when the way back appears. The first key icon goes.
TEST_F(ChestTest, AnOpeningSavesZeroKeysAtOnceAndPaysTwoSecondsLater) {
  Open();
  int before = StoreManager::GetCoins();
  ClickChest(4);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::keysCollected, -1), 0);
  Transform* chest = ChestAt(4);
  std::string prize = Prize(chest);
  ASSERT_FALSE(prize.empty());
  EXPECT_EQ(handler->rewardTxt->text(), prize);
  EXPECT_TRUE(Icon(chest, "coin icon")->enabled());
  EXPECT_FALSE(Icon(chest, "Chest icon")->enabled());
  EXPECT_TRUE(Icon(chest, "Chest selection")->enabled());
  EXPECT_FALSE(chest->gameObject()->GetComponent<Button>()->enabled());
  EXPECT_EQ(Tween::CountOf(chest->gameObject()), 0);
  EXPECT_EQ(chest->localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(Shown(handler->toHide));
  EXPECT_EQ(handler->chestsOpen, 1);
  EXPECT_EQ(handler->randChest, 4);
  EXPECT_EQ(Coins().size(), 10u);
  EXPECT_TRUE(Closed(ChestAt(3))) << "the others still wait";

  Advance(1.05);
  EXPECT_FLOAT_EQ(KeyScale(0), 0);
  EXPECT_FLOAT_EQ(KeyScale(1), 1);
  Advance(0.85);  // 1.9 s
  EXPECT_EQ(StoreManager::GetCoins(), before);
  EXPECT_FALSE(Shown(handler->backBtn));
  Advance(0.15);
  EXPECT_EQ(StoreManager::GetCoins(), before + std::stoi(prize));
  EXPECT_TRUE(Shown(handler->backBtn));
  EXPECT_FALSE(Shown(handler->watchVideoForKeys)) << "two openings are left";

  ClickChest(0);
  Advance(1.05);
  EXPECT_FLOAT_EQ(KeyScale(1), 0) << "the second opening takes the second key";
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::keysCollected, -1), 0);
}

TEST_F(ChestTest, PrizesAreTensFrom100To490) {
  std::set<int> seen;
  for (int i = 0; i < 4000; ++i) {
    int p = ChestHandler::DrawPrize();
    ASSERT_EQ(p % 10, 0) << p;
    ASSERT_GE(p, 100);
    ASSERT_LE(p, 490);
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 40u) << "both ends included";
}

// Three openings exhaust the page; the video gives three more, up to three times: the offer
// shows after the 3rd, 6th and 9th openings and not after the 12th. A failed video and a
// missing app manager change nothing.
TEST_F(ChestTest, ThreeOpeningsThenTheVideoOfferUpToThreeTimes) {
  Open();
  int before = StoreManager::GetCoins(), paid = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 3; ++i) {
      ClickChest(i);
      paid += std::stoi(Prize(ChestAt(i)));
    }
    EXPECT_EQ(handler->chestsOpen, 3);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(ChestAt(i)->gameObject()->GetComponent<Button>()->enabled()) << i;
    handler->OpenChest(ChestAt(5));
    EXPECT_EQ(handler->chestsOpen, 3) << "no key is left for a fourth";
    EXPECT_EQ(Prize(ChestAt(5)), "");
    Advance(2.1);
    EXPECT_EQ(StoreManager::GetCoins(), before + paid);
    ASSERT_EQ(Shown(handler->watchVideoForKeys), round < 3);
    if (round == 3) break;

    if (round == 0) {
      Click(handler->watchVideoForKeys.get());
      Frames(1);
      EXPECT_EQ(handler->views, 0) << "no app manager, no video";
      testing_support::AddAppManagerWithVideos();
      Frames(1);
    }
    // The sandbox network plays the videos: one closed early, then one watched to the end.
    SandboxAdSettings& video = eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo);
    Advance(0.6);  // a video has loaded
    video.outcome = AdOutcome::CloseEarly;
    video.closeAfter = 1;
    Click(handler->watchVideoForKeys.get());
    Advance(2);
    EXPECT_TRUE(Shown(handler->watchVideoForKeys));
    EXPECT_EQ(handler->chestsOpen, 3);
    Advance(0.6);
    video.outcome = AdOutcome::WatchToEnd;
    Click(handler->watchVideoForKeys.get());
    Advance(video.adSeconds + 1);
    EXPECT_EQ(handler->views, round + 1);
    EXPECT_FALSE(Shown(handler->watchVideoForKeys));
    EXPECT_EQ(handler->chestsOpen, 0);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(Closed(ChestAt(i))) << i;
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(KeyScale(k), 1);
    EXPECT_TRUE(Shown(handler->toHide));
    EXPECT_FALSE(Shown(handler->backBtn));
  }
}

// Ten coins fly from the chest to the wallet and go; they chime only with sounds on.
TEST_F(ChestTest, CoinsFlyToTheWalletAndChimeOnlyWithSoundsOn) {
  Open();
  Vector3 wallet = handler->destinatioPoint->transform()->position();
  for (int sounds : {1, 0}) {
    SCOPED_TRACE(sounds);
    PlayerPrefs::SetInt("soundsIsOn", sounds);
    ClickChest(sounds);
    std::vector<GameObject*> coins = Coins();
    ASSERT_EQ(coins.size(), 10u);
    std::vector<Ref<GameObject>> refs(coins.begin(), coins.end());
    for (GameObject* c : coins) {
      EXPECT_TRUE(c->activeSelf());
      EXPECT_EQ(c->GetComponent<AudioSource>()->isPlaying(), sounds == 1);
    }
    Advance(1.95);
    for (auto& c : refs) {
      ASSERT_TRUE(c);
      EXPECT_LT(Vector3::Distance(c->transform()->position(), wallet), 1.0f);
    }
    Advance(0.6);
    for (auto& c : refs) EXPECT_FALSE(c);
  }
}

// CONTINUE goes back to the complete page as the level left it: its score is not drawn
// again and its coins are not paid a second time; with no keys left the chest button is
// hidden.
TEST_F(ChestTest, ContinueGoesBackToTheCompletePageAndTheLevelIsPaidOnce) {
  Advance(1.1);
  Open();
  ClickChest(2);
  Advance(2.1);
  GameManager::Score = 77;
  GameManager::coinsCollected = 116;
  scene.ui->chestBtn->SetActive(true);
  int coins = StoreManager::GetCoins();
  Click(handler->backBtn.get());
  Click(handler->backBtn.get());
  Frames(2);
  EXPECT_FALSE(page->activeSelf());
  EXPECT_TRUE(PageShown(2));
  for (int i = 0; i < 10 * 60; ++i) {
    Frames(1);
    ASSERT_FALSE(PageShown(7)) << "no second celebration";
  }
  EXPECT_TRUE(PageShown(2));
  EXPECT_EQ(GameManager::Score, 77);
  EXPECT_EQ(StoreManager::GetCoins(), coins);
  EXPECT_FALSE(scene.ui->chestBtn->activeSelf());
}

// A prize drawn just before the page goes is still paid, once.
TEST_F(ChestTest, LeavingThePageEarlyStillPaysThePrize) {
  Open();
  int before = StoreManager::GetCoins();
  ClickChest(7);
  int prize = std::stoi(Prize(ChestAt(7)));
  Advance(0.5);
  page->SetActive(false);
  EXPECT_EQ(StoreManager::GetCoins(), before + prize);
  Advance(3);
  EXPECT_EQ(StoreManager::GetCoins(), before + prize);
}

// Calls that do not name one of the page's chests open nothing; the random-chest action
// opens the last chosen chest again without using a key.
TEST_F(ChestTest, OnlyThePagesChestsOpen) {
  Open();
  handler->OpenChest(nullptr);
  handler->OpenChest(handler->backBtn->transform());
  EXPECT_EQ(handler->chestsOpen, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::keysCollected, -1), 3);
  ClickChest(6);
  int before = StoreManager::GetCoins();
  handler->OpenRandomChest();
  EXPECT_EQ(handler->chestsOpen, 1);
  int second = std::stoi(Prize(ChestAt(6)));
  Advance(2.1);
  EXPECT_GE(StoreManager::GetCoins(), before + second + 100) << "both openings paid";
  // With every key used the random chest still opens; there is no fourth key icon to take.
  ClickChest(0);
  ClickChest(1);
  ASSERT_EQ(handler->chestsOpen, 3);
  handler->OpenRandomChest();
  EXPECT_FALSE(Prize(ChestAt(1)).empty());
  Advance(1.1);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(KeyScale(k), 0) << k;
}

// A video that ends after the page has gone pays nothing and touches nothing.
TEST_F(ChestTest, AVideoEndingAfterThePageIsGoneIsHarmless) {
  testing_support::AddAppManagerWithVideos();
  Open();
  for (int i = 0; i < 3; ++i) ClickChest(i);
  Advance(2.1);
  Click(handler->watchVideoForKeys.get());
  Destroy(page);
  Frames(1);
  AdManager::instance->VideoWatchedSuccessfully(true);
  Frames(1);
}

}  // namespace
