// The ad controller's fallbacks: every show operation tries its networks in its own order
// and shows the first that is ready, with each network's readiness forced in the sandbox;
// the one immediate retry of a failed video load; banners from network C once ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppFixture.h"

using namespace engine;

namespace {

// One table case: `op` names the network whose show call is made, the flags set the scene, and the
// last two fields are the expected result.
struct Row {
  const char* op;
  bool a, b, c;       // which networks have an ad ready
  bool cEnabled;      // network C is in the rotation
  const char* shown;  // network on screen, "" for none
  bool toast;
};

// gtest finds this by argument lookup and prints it for a failing case, such as "A A0 B1 C1 Con1";
// without it the report would show raw bytes.
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << r.op << " A" << r.a << " B" << r.b << " C" << r.c << " Con" << r.cEnabled;
}

class AdControllerTest : public testing_support::AppFixture, public testing::WithParamInterface<Row> {
 protected:
  // Readiness of each network for `kind`, loaded the way the app manager would ask.
  void Ready(AdKind kind, bool a, bool b, bool c) {
    // Everything is emptied first, so an ad of the other kind can't turn up on screen and pass for
    // the one under test.
    AllAds([](SandboxAdSettings& s) { s.fill = 0; });
    Ad(AdNetworkId::A, kind).fill = a ? 1 : 0;
    Ad(AdNetworkId::B, kind).fill = b ? 1 : 0;
    Ad(AdNetworkId::C, kind).fill = c ? 1 : 0;
    // The fills are set before the boot, so a load made during start-up already meets them. The
    // controller exists only from here on.
    BootReturning();
    Frames(1);
    ac->InitUnityAds();
    if (kind == AdKind::Interstitial) {
      ac->RequestAdmobInterstitial();
      ac->LoadIronSourceInterstitial();
    } else {
      // This is the only video request made here, though the rows also expect videos from B and C.
      ac->RequestAdmobRewardBasedVideo();
    }
    // Gives the loads time to finish, so that the show call meets settled readiness.
    Advance(1);
  }
};

// Two empty classes, because gtest runs each row of an instantiation through every TEST_P of its
// suite; one shared class would mix the interstitial and video tables.
class InterstitialFallback : public AdControllerTest {};
class VideoFallback : public AdControllerTest {};

TEST_P(InterstitialFallback, ShowsTheFirstReadyNetworkInItsOrder) {
  const Row& r = GetParam();
  Ready(AdKind::Interstitial, r.a, r.b, r.c);
  // Readiness and rotation are separate: with only C ready but switched off here, nothing may be
  // shown.
  ac->IsEnableUnityInterstital = r.cEnabled;
  std::string op = r.op;
  if (op == "A")
    ac->ShowAdmobInterstitial();
  else if (op == "B")
    ac->ShowIronSourceInterstitial();
  else
    ac->ShowUnityAd();
  Advance(0.1);
  EXPECT_EQ(OnScreen(), r.shown);
  EXPECT_TRUE(toasts.empty()) << "an interstitial that does not come says nothing";
}

// The orders these rows pin down are A, B, C for "A"; B, A, C for "B"; and C, A, B for "C".
// `toast` is false throughout and not read by this test.
INSTANTIATE_TEST_SUITE_P(
    Rows, InterstitialFallback,
    testing::Values(Row{"A", true, true, true, true, "A", false}, Row{"A", false, true, true, true, "B", false},
                    Row{"A", false, false, true, true, "C", false}, Row{"A", false, false, true, false, "", false},
                    Row{"A", false, false, false, true, "", false}, Row{"B", true, true, true, true, "B", false},
                    Row{"B", true, false, true, true, "A", false}, Row{"B", false, false, true, true, "C", false},
                    Row{"B", false, false, true, false, "", false}, Row{"C", true, true, true, true, "C", false},
                    Row{"C", true, true, false, true, "A", false}, Row{"C", false, true, false, true, "B", false},
                    Row{"C", false, false, false, true, "", false}));

TEST_P(VideoFallback, ShowsTheFirstReadyNetworkInItsOrderOrSaysNone) {
  const Row& r = GetParam();
  Ready(AdKind::RewardedVideo, r.a, r.b, r.c);
  ac->IsEnableUnityReward = r.cEnabled;
  int calls = 0;
  // Counts calls whatever their result, so a reward reported twice would show up as 2.
  am->RewardSuccessEvent = [&](bool) { calls += 1; };
  std::string op = r.op;
  if (op == "A")
    ac->ShowAdmobRewardBasedVideo();
  else if (op == "B")
    ac->ShowIronSourceRewardVideo();
  else
    ac->ShowUnityRewardedVideoAd();
  Advance(0.1);
  EXPECT_EQ(OnScreen(), r.shown);
  EXPECT_EQ(toasts,
            r.toast ? std::vector<std::string>{"Video not available at the moment"} : std::vector<std::string>{});
  // Lets a shown video run out, since its callback is counted only after that.
  Advance(20);
  // `*r.shown` is the first character, which is zero for "", so a row without a video expects 0
  // calls.
  EXPECT_EQ(calls, *r.shown ? 1 : 0) << "one call per shown video, none without";
}

// "A" and "B" fall back as for interstitials, but "C" goes on to B before A: with A and B ready
// and C not, B is shown. Each row that shows nothing expects the toast.
INSTANTIATE_TEST_SUITE_P(
    Rows, VideoFallback,
    testing::Values(Row{"A", true, true, true, true, "A", false}, Row{"A", false, true, true, true, "B", false},
                    Row{"A", false, false, true, true, "C", false}, Row{"A", false, false, true, false, "", true},
                    Row{"A", false, false, false, true, "", true}, Row{"B", true, true, true, true, "B", false},
                    Row{"B", true, false, true, true, "A", false}, Row{"B", false, false, true, true, "C", false},
                    Row{"B", false, false, false, false, "", true}, Row{"C", true, true, true, true, "C", false},
                    Row{"C", true, true, false, true, "B", false}, Row{"C", true, false, false, true, "A", false},
                    Row{"C", false, false, false, true, "", true}));

TEST_F(AdControllerTest, ANetworkCInterstitialThatFailsToShowHandsOverToA) {
  // Ready changes only the fills, so this outcome still stands when C is asked to show. C loads
  // normally and fails only at the show.
  Ad(AdNetworkId::C, AdKind::Interstitial).outcome = AdOutcome::FailToShow;
  Ready(AdKind::Interstitial, true, false, true);
  ac->ShowUnityAd();
  // The flag is up while C's show is pending and must be down once A has taken over.
  EXPECT_TRUE(ac->IsUnityAdRequested);
  Advance(0.1);
  EXPECT_EQ(OnScreen(), "A");
  EXPECT_FALSE(ac->IsUnityAdRequested);
}

TEST_F(AdControllerTest, AFailedVideoLoadIsRetriedOnceAtOnce) {
  int loads = 0;
  AllAds([](SandboxAdSettings& s) { s.fill = 0; });
  BootReturning();
  Frames(1);
  // Added after the boot, which creates the controller, and before the request, so the first
  // failure is counted too. `loads` counts failed loads.
  AdController::Admob()->rewardedVideo().events.failedToLoad.Add([&](const std::string&) { loads += 1; });
  ac->RequestAdmobRewardBasedVideo();
  Advance(3);
  EXPECT_EQ(loads, 2) << "the first failure and its one retry";
  EXPECT_FALSE(ac->IsRequestedAdmobRewardBasedVideo);
  ac->RequestAdmobRewardBasedVideo();  // the app manager's next request
  Advance(3);
  // One more failure, not two: 2 + 1 = 3, so a later request does not bring a fresh retry.
  EXPECT_EQ(loads, 3);
}

TEST_F(AdControllerTest, NetworkCsBannerComesOnceReadyUnlessBannersWereHidden) {
  for (bool hideMeanwhile : {false, true}) {
    SCOPED_TRACE(hideMeanwhile ? "hidden meanwhile" : "still wanted");
    // gtest sets the fixture up once per test, so each pass rebuilds it; otherwise the second
    // would inherit the first one's controller and banners.
    TearDown();
    SetUp();
    AllAds([](SandboxAdSettings& s) { s.fill = 0; });
    Ad(AdNetworkId::C, AdKind::Banner).fill = 1;
    // Longer than the first wait and shorter than both together: at 1 s the banner is still
    // loading, at 4 s it is ready. Hiding falls in between.
    Ad(AdNetworkId::C, AdKind::Banner).loadSeconds = 3;
    BootReturning();
    Frames(1);
    ac->InitUnityAds();
    ac->IsEnableUnityBannerAd = true;
    ac->RequestAdmobBannerAd();  // fails to load: network C's banner is waited for
    Advance(1);
    EXPECT_TRUE(eng().platform().sandbox().banners().empty());
    if (hideMeanwhile) ac->HideAllBannerAds();
    Advance(3);
    auto banners = eng().platform().sandbox().banners();
    // An ASSERT, so that `banners[0]` below is not read from an empty list.
    ASSERT_EQ(banners.size(), hideMeanwhile ? 0u : 1u);
    if (!hideMeanwhile) {
      EXPECT_EQ(banners[0].network, AdNetworkId::C);
    }
  }
}

}  // namespace
