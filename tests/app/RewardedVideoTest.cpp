// Rewarded videos through the app manager and the ad controller: a shown video calls its
// asker back exactly once with whether it was earned; no video means a toast and no call;
// a network that never ends its video stops blocking after the time-out; a video asked
// for without a callback pays its coins through the default handler.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "base/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class RewardedVideoTest : public testing_support::AppFixture {
 protected:
  // A returning player's app with every network's rewarded video loaded (network C
  // started), rotation `videoList`.
  void StartWith(std::vector<int> videoList) {
    BootReturning([videoList](AdManager& m) { m.RotationVideoAdsList = videoList; });
    Frames(1);
    am->SetInitialAdIndex(true);
    am->RequestRewardVideo();
    Advance(1);
  }
  AdManager::RewardVideoCallback Record(std::vector<bool>& into) {
    return [&into](bool rewarded) { into.push_back(rewarded); };
  }
  const std::string kNoVideo = "Video not available at the moment";
};

TEST_F(RewardedVideoTest, EachNetworkCallsBackOnceWithWhetherTheVideoWasWatched) {
  struct Case {
    int code;
    AdNetworkId network;
    AdOutcome outcome;
    std::vector<bool> calls;  // what the asker hears
    bool toast;
  };
  const std::vector<Case> cases = {
      {AdController::kAdmob, AdNetworkId::A, AdOutcome::WatchToEnd, {true}, false},
      {AdController::kAdmob, AdNetworkId::A, AdOutcome::CloseEarly, {false}, false},
      // This client opens and closes at once when it cannot show: a video that ended unwatched.
      {AdController::kAdmob, AdNetworkId::A, AdOutcome::FailToShow, {false}, false},
      {AdController::kIronSource, AdNetworkId::B, AdOutcome::WatchToEnd, {true}, false},
      {AdController::kIronSource, AdNetworkId::B, AdOutcome::CloseEarly, {false}, false},
      // Show failed: no video was seen, so no call, but the player is told.
      {AdController::kIronSource, AdNetworkId::B, AdOutcome::FailToShow, {}, true},
      {AdController::kUnity, AdNetworkId::C, AdOutcome::WatchToEnd, {true}, false},
      {AdController::kUnity, AdNetworkId::C, AdOutcome::CloseEarly, {false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AdNetworkName(c.network)) + " outcome " + std::to_string(int(c.outcome)));
    TearDown();
    SetUp();
    // Only the named network has a video: no fallback can hide a wrong report.
    AllAds([](SandboxAdSettings& s) { s.fill = 0; });
    Ad(c.network, AdKind::RewardedVideo).fill = 1;
    Ad(c.network, AdKind::RewardedVideo).outcome = c.outcome;
    Ad(c.network, AdKind::RewardedVideo).closeAfter = 3;
    StartWith({c.code});
    std::vector<bool> first, second;
    am->ShowRewardVideoWithCallback(Record(first));
    am->ShowRewardVideoWithCallback(Record(second));  // while the first is up: ignored, silently
    Advance(20);
    EXPECT_EQ(first, c.calls);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{kNoVideo} : std::vector<std::string>{});
    EXPECT_FALSE(ac->IsRewardVideoRequested);
    EXPECT_FALSE(ac->videoOnScreen());
    if (!c.calls.empty()) {
      am->VideoWatchedSuccessfully(true);  // a stray second report reaches nobody's callback
      EXPECT_EQ(first, c.calls);
    }
  }
}

TEST_F(RewardedVideoTest, WithNoVideoAnywhereThePlayerIsToldAndNothingIsCalled) {
  struct Case {
    const char* what;
    std::vector<int> list;
  };
  // An empty or unknown rotation still answers the tap.
  for (const Case& c : {Case{"no network fills", {1, 2, 3}}, Case{"empty rotation", {}}, Case{"unknown code", {7}}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    AllAds([](SandboxAdSettings& s) { s.fill = 0; });
    StartWith(c.list);
    std::vector<bool> calls;
    am->ShowRewardVideoWithCallback(Record(calls));
    EXPECT_FALSE(overlay().showing());
    EXPECT_EQ(toasts, std::vector<std::string>{kNoVideo});
    Advance(20);
    EXPECT_TRUE(calls.empty());
  }
  // Once a network fills, the next request's video goes to the next request's callback only.
  TearDown();
  SetUp();
  AllAds([](SandboxAdSettings& s) { s.fill = 0; });
  StartWith({2});
  std::vector<bool> stale, fresh;
  am->ShowRewardVideoWithCallback(Record(stale));
  Ad(AdNetworkId::A, AdKind::RewardedVideo).fill = 1;
  am->RequestRewardVideo();
  Advance(1);  // the failed load retried once at once and gave up; this request loads one
  am->ShowRewardVideoWithCallback(Record(fresh));
  Advance(16);
  EXPECT_TRUE(stale.empty());
  EXPECT_EQ(fresh, std::vector<bool>{true});
}

TEST_F(RewardedVideoTest, ACallbackAskingForAnotherVideoKeepsThatRequestAndAThrowingOneIsContained) {
  AllAds([](SandboxAdSettings& s) { s.fill = 0; });
  Ad(AdNetworkId::A, AdKind::RewardedVideo).fill = 1;
  StartWith({2});
  std::vector<bool> calls;
  am->ShowRewardVideoWithCallback([&](bool rewarded) {
    calls.push_back(rewarded);
    am->ShowRewardVideoWithCallback(Record(calls));  // the next video is not loaded yet
  });
  Advance(15.1);
  EXPECT_EQ(calls, std::vector<bool>{true});
  ASSERT_TRUE(am->RewardSuccessEvent) << "the inner request was wiped when the outer callback returned";

  Advance(1);
  am->ShowRewardVideoWithCallback([](bool) { throw std::runtime_error("reward failed"); });
  Log::SetQuiet(true);
  Advance(16);
  Log::SetQuiet(false);
  EXPECT_FALSE(am->RewardSuccessEvent);
  Advance(1);
  am->ShowRewardVideoWithCallback(Record(calls));  // videos go on after the failure
  Advance(16);
  EXPECT_EQ(calls, (std::vector<bool>{true, true}));
}

TEST_F(RewardedVideoTest, AVideoWhoseEndNeverComesStopsBlockingAfterTheTimeOut) {
  AllAds([](SandboxAdSettings& s) { s.fill = 0; });
  Ad(AdNetworkId::A, AdKind::RewardedVideo).fill = 1;
  Ad(AdNetworkId::A, AdKind::RewardedVideo).adSeconds = 1000;  // a network gone silent
  StartWith({2});
  std::vector<bool> calls;
  am->ShowRewardVideoWithCallback(Record(calls));
  Advance(AdController::kVideoEndTimeout - 1);
  am->ShowRewardVideoWithCallback(Record(calls));  // still waiting: ignored
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(toasts.empty());
  Advance(2);
  EXPECT_EQ(calls, std::vector<bool>{false});
  am->ShowRewardVideoWithCallback(Record(calls));  // answered again (the old ad still covers the screen)
  EXPECT_EQ(toasts, std::vector<std::string>{kNoVideo});
  overlay().Finish();  // the late end belongs to nobody
  Advance(1);
  EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(RewardedVideoTest, AnEndArrivingAfterTheAppIsGoneTouchesNothing) {
  StartWith({2});
  bool called = false;
  am->ShowRewardVideoWithCallback([&](bool) { called = true; });
  ASSERT_TRUE(overlay().showing());
  Destroy(am->gameObject());
  Frames(1);
  overlay().Finish();
  Advance(1);
  EXPECT_FALSE(called);
}

TEST_F(RewardedVideoTest, AVideoWithoutACallbackPaysItsCoinsOnlyWhenWatched) {
  StartWith({2});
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
    Ad(AdNetworkId::A, AdKind::RewardedVideo).outcome = c.outcome;
    am->ShowRewardVideo(300, c.type);
    ASSERT_TRUE(overlay().showing());
    Advance(16);
    EXPECT_EQ(StoreManager::GetCoins() - before, c.paid) << int(c.type) << " " << int(c.outcome);
    Advance(1);
  }
}

TEST_F(RewardedVideoTest, CoinsWithADelayArriveAfterTheWait) {
  StartWith({2});
  int before = StoreManager::GetCoins();
  am->AddCoinsWithDelay(1.5f, 40, AdManager::RewardDescType::WatchVideo);
  Advance(1.4);
  EXPECT_EQ(StoreManager::GetCoins(), before);
  Advance(0.2);
  EXPECT_EQ(StoreManager::GetCoins(), before + 40);
}

}  // namespace
