// The app manager's rewarded videos from the sandbox network: the callback hears the outcome
// exactly once, a video that cannot show says so and calls nothing, and a video asked for
// without a callback pays its coins through the default handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AdManager.h"
#include "base/StoreManager.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "rewards/CallbacksController.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

class RewardedVideoTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Log::SetDebugEnabled(true);
    Log::SetSink([this](Log::Level, std::string_view line) {
      if (line.substr(0, 7) == "toast: ") toasts.emplace_back(line.substr(7));
    });
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetDebugEnabled(false);
    GameFixture::TearDown();
  }
  // The app manager, started and with its first video loaded (when the network fills).
  AdManager* Start() {
    am = GameObject::Create("AppManager")->AddComponent<AdManager>();
    Frames(1);
    Advance(0.6);
    return am;
  }
  AdManager::RewardVideoCallback Record(std::vector<bool>& into) {
    return [&into](bool rewarded) { into.push_back(rewarded); };
  }
  SandboxAdSettings& Video() { return eng().platform().sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo); }
  AdOverlay& overlay() { return eng().platform().adOverlay(); }

  AdManager* am = nullptr;
  std::vector<std::string> toasts;
};

TEST_F(RewardedVideoTest, TheCallbackHearsOnceWhetherTheVideoWasWatchedToItsEnd) {
  struct Case {
    const char* how;
    AdOutcome outcome;
    bool rewarded;
  };
  for (Case c : {Case{"watched", AdOutcome::WatchToEnd, true}, Case{"closed after 3 s", AdOutcome::CloseEarly, false},
                 Case{"failed to show", AdOutcome::FailToShow, false}}) {
    SCOPED_TRACE(c.how);
    if (!am) Start();
    Advance(0.6);  // the next video has loaded
    Video().outcome = c.outcome;
    Video().closeAfter = 3;
    std::vector<bool> first, second;
    am->ShowRewardVideoWithCallback(Record(first));
    am->ShowRewardVideoWithCallback(Record(second));  // while the first is up: ignored
    Advance(16);
    EXPECT_EQ(first, std::vector<bool>{c.rewarded});
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(am->IsRewardVideoRequested);
    am->VideoWatchedSuccessfully(true);  // a stray second report reaches nobody's callback
    EXPECT_EQ(first.size(), 1u);
  }
  EXPECT_TRUE(toasts.empty());
}

TEST_F(RewardedVideoTest, WithNoVideoLoadedThePlayerIsToldAndNothingIsCalled) {
  Video().fill = 0;
  Start();
  std::vector<bool> calls;
  am->ShowRewardVideoWithCallback(Record(calls));
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(toasts, std::vector<std::string>{"Video not available at the moment"});
  Advance(20);
  EXPECT_TRUE(calls.empty());

  // Once the network fills again, the failed request had asked for the next video.
  Video().fill = 1;
  am->ShowRewardVideoWithCallback(Record(calls));
  Advance(0.6);
  am->ShowRewardVideoWithCallback(Record(calls));
  EXPECT_TRUE(overlay().showing());
}

TEST_F(RewardedVideoTest, ACallbackAskingForAnotherVideoKeepsThatRequest) {
  Start();
  std::vector<bool> calls;
  am->ShowRewardVideoWithCallback([&](bool rewarded) {
    calls.push_back(rewarded);
    am->ShowRewardVideoWithCallback(Record(calls));  // the next video is not loaded yet
  });
  Advance(15.1);
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_EQ(toasts.size(), 1u);
  ASSERT_TRUE(am->RewardSuccessEvent) << "the inner request was not wiped when the outer callback returned";
  am->VideoWatchedSuccessfully(false);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(RewardedVideoTest, AVideoWithoutACallbackPaysItsCoinsOnlyWhenWatched) {
  GameObject::Create("Callbacks")->AddComponent<CallbacksController>();
  Video().fill = 0;
  Start();
  std::vector<bool> stale;
  am->ShowRewardVideoWithCallback(Record(stale));  // no video: a toast, its callback left behind
  Advance(0.6);
  Video().fill = 1;
  am->ShowRewardVideo(300, AdManager::RewardType::Coins);  // loads one
  Advance(0.6);

  struct Case {
    AdManager::RewardType type;
    AdOutcome outcome;
    int paid;
  };
  for (Case c : {Case{AdManager::RewardType::Coins, AdOutcome::WatchToEnd, 300},
                 Case{AdManager::RewardType::Coins, AdOutcome::CloseEarly, 0},
                 Case{AdManager::RewardType::DoubleCoins, AdOutcome::WatchToEnd, 0},
                 Case{AdManager::RewardType::Resume, AdOutcome::WatchToEnd, 0}}) {
    int before = StoreManager::GetCoins();
    Video().outcome = c.outcome;
    am->ShowRewardVideo(300, c.type);
    ASSERT_TRUE(overlay().showing());
    Advance(16);
    EXPECT_EQ(StoreManager::GetCoins() - before, c.paid) << int(c.type) << " " << int(c.outcome);
  }
  EXPECT_TRUE(stale.empty()) << "the left-over callback never took another video's outcome";
}

}  // namespace
