// The sandbox ad networks: the order of their events for a rewarded video watched to the
// end, closed early, and not filled, and the overlay the player sees meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Drives the sandbox versions of three ad networks through a simulated clock and checks the exact
// order of the events they raise. Each network test first hooks an ad or network up with Record,
// which turns its events into short words in one shared log. It then loads and shows ads, moves
// time on with Advance or Frames, and compares what Take hands back with the expected list. Events
// arrive on a later frame than the call that caused them, so time must pass between an action and
// its check. The last two tests build their own engine, because they need a configuration chosen
// before it starts.
class SandboxAdsTest : public testing_support::EngineFixture {
 protected:
  Platform& platform() { return eng().platform(); }
  PlatformSandbox& sandbox() { return platform().sandbox(); }
  AdOverlay& overlay() { return platform().adOverlay(); }

  // Hooks up one ad object, since this network raises its events per ad. Call it before Load or
  // Show, or the first events go unrecorded. A failure is logged with its reason after a colon, as
  // in "failedToLoad:no fill".
  void Record(AdNetworkA::Ad& ad) {
    auto& e = ad.events;
    e.loaded.Add([this] { log_.push_back("loaded"); });
    e.failedToLoad.Add([this](const std::string& why) { log_.push_back("failedToLoad:" + why); });
    e.opening.Add([this] { log_.push_back("opening"); });
    e.started.Add([this] { log_.push_back("started"); });
    e.rewarded.Add([this](const AdReward&) { log_.push_back("rewarded"); });
    e.closed.Add([this] { log_.push_back("closed"); });
    e.leavingApp.Add([this] { log_.push_back("leavingApp"); });
  }
  // This network has one set of events for everything it shows, so interstitial words get an "i"
  // in front: "iClosed" and "closed" stay apart in the log.
  void Record(AdNetworkB& b) {
    auto& e = b.events();
    e.interstitialReady.Add([this] { log_.push_back("iReady"); });
    e.interstitialLoadFailed.Add([this](const std::string& w) { log_.push_back("iLoadFailed:" + w); });
    e.interstitialOpened.Add([this] { log_.push_back("iOpened"); });
    e.interstitialShowSucceeded.Add([this] { log_.push_back("iShowSucceeded"); });
    e.interstitialShowFailed.Add([this](const std::string& w) { log_.push_back("iShowFailed:" + w); });
    e.interstitialClicked.Add([this] { log_.push_back("iClicked"); });
    e.interstitialClosed.Add([this] { log_.push_back("iClosed"); });
    // One event reports both directions, so its flag picks the word. A video being used up and the
    // next one arriving then read as "unavailable" and "available".
    e.rewardedAvailabilityChanged.Add([this](bool a) { log_.push_back(a ? "available" : "unavailable"); });
    e.rewardedOpened.Add([this] { log_.push_back("opened"); });
    e.rewardedStarted.Add([this] { log_.push_back("started"); });
    e.rewardedEnded.Add([this] { log_.push_back("ended"); });
    e.rewardedRewarded.Add([this](const AdReward&) { log_.push_back("rewarded"); });
    e.rewardedClosed.Add([this] { log_.push_back("closed"); });
    e.rewardedShowFailed.Add([this](const std::string& w) { log_.push_back("showFailed:" + w); });
  }
  // Events here name their placement, and the log keeps that name. The result of a finished ad is
  // written as its enum number, so "finished:video:1" is a skipped ad and a 2 at the end is one
  // watched through.
  void Record(AdNetworkC& c) {
    auto& e = c.events();
    e.ready.Add([this](const std::string& p) { log_.push_back("ready:" + p); });
    e.error.Add([this](const std::string& m) { log_.push_back("error:" + m); });
    e.started.Add([this](const std::string& p) { log_.push_back("started:" + p); });
    e.finished.Add([this](const std::string& p, ShowResult r) {
      log_.push_back("finished:" + p + ":" + std::to_string(static_cast<int>(r)));
    });
  }
  // Empties the log as it reads it, so each expectation covers just the events since the previous
  // Take. An unexpected extra event therefore shows up in the next comparison.
  Log Take() {
    Log l;
    l.swap(log_);
    return l;
  }
  // Shared by everything passed to Record, which makes the order of events between two networks
  // visible too.
  Log log_;
};

TEST_F(SandboxAdsTest, NetworkARewardedVideoWatchedClosedEarlyAndNotFilled) {
  AdNetworkA& a = platform().adNetworkA();
  a.Initialize("app");
  AdNetworkA::Ad& video = a.rewardedVideo();
  Record(video);

  video.Load("unit-r");
  // The load takes between 0.4 and 0.6 seconds: not ready at the first check, ready at the second.
  // The 0.6 second waits in the other tests rely on this.
  Advance(0.4);
  EXPECT_FALSE(video.IsLoaded());
  Advance(0.2);
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_EQ(Take(), (Log{"loaded"}));

  video.Show();
  EXPECT_TRUE(Take().empty()) << "events never arrive inside the call";
  ASSERT_TRUE(overlay().showing());
  EXPECT_EQ(overlay().state().kind, AdKind::RewardedVideo);
  EXPECT_EQ(overlay().state().network, AdNetworkId::A);
  Frames(1);
  EXPECT_EQ(Take(), (Log{"opening", "started"}));
  Advance(10);
  // The video lasts 15 seconds. One frame and then ten seconds have passed, so 15 - 1/60 - 10
  // leaves about 4.98; the tolerance of 0.05 allows for a few frames of rounding.
  EXPECT_NEAR(overlay().state().secondsLeft, 5.0f - 1.0f / 60, 0.05f);
  Advance(5.1);
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(Take(), (Log{"rewarded", "closed"}));
  EXPECT_FALSE(video.IsLoaded()) << "the shared video must be loaded again";

  // The player closes the next one after three seconds: no reward.
  video.Load("unit-r");
  Advance(0.6);
  video.Show();
  Advance(3);
  ASSERT_TRUE(overlay().state().closable);
  overlay().Close();
  EXPECT_FALSE(overlay().showing());
  // Close takes the overlay down at once, but the closed event still needs a frame to arrive.
  Frames(1);
  EXPECT_EQ(Take(), (Log{"loaded", "opening", "started", "closed"}));

  // No fill: the load fails and there is nothing to show.
  sandbox().adSettings(AdNetworkId::A, AdKind::RewardedVideo).fill = 0;
  video.Load("unit-r");
  Advance(0.6);
  // Showing an ad that did not load raises no event on this network: the log below holds the
  // failed load and nothing for this call. Network B reports the same mistake with a showFailed
  // event.
  video.Show();
  Frames(1);
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(Take(), (Log{"failedToLoad:no fill"}));
}

TEST_F(SandboxAdsTest, NetworkBRewardedVideoWatchedClosedEarlyAndNotFilled) {
  AdNetworkB& b = platform().adNetworkB();
  Record(b);
  b.ShowRewardedVideo();  // nothing loads before initialisation
  Frames(1);
  EXPECT_EQ(Take(), (Log{"showFailed:no video available"}));

  b.Initialize("app-key", AdKind::RewardedVideo);
  // No load call is needed for rewarded videos here; initialising starts the first one.
  Advance(0.6);
  EXPECT_TRUE(b.IsRewardedVideoAvailable());
  b.ShowRewardedVideo();
  Advance(15.1);
  // The video becomes unavailable once it has started, not when it closes, and the reward comes
  // before the close.
  EXPECT_EQ(Take(), (Log{"available", "opened", "started", "unavailable", "ended", "rewarded", "closed"}));
  Advance(0.6);  // loads the next one by itself
  EXPECT_EQ(Take(), (Log{"available"}));

  // The next video has already loaded, so a fill of 0 does not take it away. It can still be shown
  // and closed early, and only the load after it fails.
  sandbox().adSettings(AdNetworkId::B, AdKind::RewardedVideo).outcome = AdOutcome::CloseEarly;
  sandbox().adSettings(AdNetworkId::B, AdKind::RewardedVideo).closeAfter = 2;
  sandbox().adSettings(AdNetworkId::B, AdKind::RewardedVideo).fill = 0;
  b.ShowRewardedVideo();
  // With closeAfter at 2, the overlay is still up at 1.9 seconds and gone at 2.1.
  Advance(1.9);
  EXPECT_TRUE(overlay().showing());
  Advance(0.2);
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(Take(), (Log{"opened", "started", "unavailable", "closed"}));
  // With no fill the video never comes back, and showing fails.
  Advance(20);
  EXPECT_FALSE(b.IsRewardedVideoAvailable());
  b.ShowRewardedVideo();
  Frames(1);
  // The log also covers the 20 seconds before this show, so a load that finds no fill raises no
  // event of its own.
  EXPECT_EQ(Take(), (Log{"showFailed:no video available"}));
}

TEST_F(SandboxAdsTest, NetworkCResultsAndFallbacks) {
  AdNetworkC& c = platform().adNetworkC();
  Record(c);
  sandbox().SetPlacementKind("rewardedVideo", AdKind::RewardedVideo);
  sandbox().SetDefaultPlacement("video");
  bool got = false;
  ShowResult result = ShowResult::Failed;
  auto onResult = [&](ShowResult r) { got = true, result = r; };

  c.Show("rewardedVideo", onResult);  // before initialisation
  Frames(1);
  EXPECT_TRUE(got);
  EXPECT_EQ(result, ShowResult::Failed);
  // Drops whatever the refused show logged, so the next comparison starts from an empty log.
  Take();

  c.Initialize("game", true);
  EXPECT_FALSE(c.IsReady("rewardedVideo"));
  Advance(0.6);
  EXPECT_TRUE(c.IsReady("rewardedVideo"));
  EXPECT_TRUE(c.IsReady());  // the default placement
  EXPECT_EQ(Take(), (Log{"ready:rewardedVideo", "ready:video"}));

  got = false;
  c.Show("rewardedVideo", onResult);
  // The overlay is already up when Show returns; only the events wait for a frame.
  EXPECT_EQ(overlay().state().kind, AdKind::RewardedVideo);
  Advance(15.1);
  EXPECT_TRUE(got);
  EXPECT_EQ(result, ShowResult::Finished);

  got = false;
  c.Show("", onResult);  // the interstitial placement; closable after 2 s
  Advance(1);
  overlay().Close();
  EXPECT_TRUE(overlay().showing()) << "not closable yet";
  Advance(1.1);
  overlay().Close();
  Frames(1);
  // The result still held Finished from the show before, so Skipped proves that the callback ran
  // again.
  EXPECT_EQ(result, ShowResult::Skipped);
  // The rewarded placement reloads after its show, about half a second later. By then the second
  // ad has started, which is why its ready event falls between that ad's start and finish.
  EXPECT_EQ(Take(), (Log{"started:rewardedVideo", "finished:rewardedVideo:2", "started:video", "ready:rewardedVideo",
                         "finished:video:1"}));

  // The placement is ready again by now, so the failure below comes from this setting and not from
  // a missing ad.
  sandbox().adSettings(AdNetworkId::C, AdKind::RewardedVideo).outcome = AdOutcome::FailToShow;
  got = false;
  c.Show("rewardedVideo", onResult);
  Frames(1);
  EXPECT_TRUE(got);
  EXPECT_EQ(result, ShowResult::Failed);
  EXPECT_FALSE(overlay().showing());
}

TEST_F(SandboxAdsTest, InterstitialsOneAtATimeAndDestroyedAdsGoQuiet) {
  AdNetworkA& a = platform().adNetworkA();
  AdNetworkB& b = platform().adNetworkB();
  Record(b);
  b.Initialize("k", AdKind::Interstitial);
  b.LoadInterstitial();
  auto inter = a.CreateInterstitial("unit-i");
  Record(*inter);
  inter->Load();
  Advance(0.6);
  // Both loads take equally long, so they finish in the order they were started.
  EXPECT_EQ(Take(), (Log{"iReady", "loaded"}));

  inter->Show();
  b.ShowInterstitial();  // the screen is taken
  Frames(1);
  EXPECT_EQ(Take(), (Log{"opening", "iShowFailed:another ad is showing"}));
  // A refused show does not use up the loaded ad; it is shown further down without another load.
  EXPECT_TRUE(b.IsInterstitialReady());
  overlay().Click();
  Advance(5.1);
  EXPECT_EQ(Take(), (Log{"leavingApp", "closed"}));
  EXPECT_FALSE(inter->IsLoaded()) << "an interstitial object shows once";

  b.ShowInterstitial();
  Advance(5.1);
  EXPECT_EQ(Take(), (Log{"iOpened", "iShowSucceeded", "iClosed"}));

  // Destroyed while loading, or while on screen: no more events, and the screen is freed.
  auto gone = a.CreateInterstitial("unit-i");
  Record(*gone);
  gone->Load();
  gone->Destroy();
  auto shown = a.CreateInterstitial("unit-i");
  Record(*shown);
  shown->Load();
  Advance(0.6);
  // Two ads were loading but one loaded event arrives, the one from the ad that was kept.
  EXPECT_EQ(Take(), (Log{"loaded"}));
  shown->Show();
  // No frame has run since Show, so even the opening event is still waiting. Releasing the object
  // must drop it as well as free the screen.
  shown.reset();
  EXPECT_FALSE(overlay().showing());
  Advance(6);
  EXPECT_TRUE(Take().empty());
}

TEST_F(SandboxAdsTest, BannersShowWhenLoadedAndHide) {
  auto banner = platform().adNetworkA().CreateBanner("unit-b", BannerPosition::Bottom);
  Record(*banner);
  banner->Load();
  // A banner of this network appears as soon as it has loaded, with no call to Show.
  Advance(0.6);
  ASSERT_EQ(sandbox().banners().size(), 1u);
  EXPECT_EQ(sandbox().banners()[0].unit, "unit-b");
  banner->Hide();
  EXPECT_TRUE(sandbox().banners().empty());
  // Hiding keeps the banner loaded, so it is back at once, with no time passing.
  banner->Show();
  EXPECT_EQ(sandbox().banners().size(), 1u);
  banner->Destroy();
  EXPECT_TRUE(sandbox().banners().empty());

  AdNetworkC& c = platform().adNetworkC();
  sandbox().SetPlacementKind("Banner", AdKind::Banner);
  c.Initialize("game");
  EXPECT_FALSE(c.IsReady("Banner"));
  Advance(0.6);
  ASSERT_TRUE(c.IsReady("Banner"));
  // Here a loaded banner waits for this call, unlike the one above.
  c.ShowBanner("Banner");
  ASSERT_EQ(sandbox().banners().size(), 1u);
  EXPECT_EQ(sandbox().banners()[0].network, AdNetworkId::C);
  c.HideBanner();
  EXPECT_TRUE(sandbox().banners().empty());
}

TEST(SandboxAdsOffline, LoadsFailWithoutANetwork) {
  EngineConfig c;
  c.offline = true;
  Engine e(c);
  std::string why;
  auto ad = e.platform().adNetworkA().CreateInterstitial("u");
  ad->events.failedToLoad.Add([&](const std::string& w) { why = w; });
  ad->Load();
  // One second is longer than a load takes, so the failure has arrived by the check.
  e.RunFor(1);
  EXPECT_EQ(why, "no network");
}

TEST(SandboxAdsFill, PartialFillFollowsTheSeed) {
  auto run = [](uint64_t seed) {
    EngineConfig c;
    c.seed = seed;
    Engine e(c);
    e.platform().sandbox().adSettings(AdNetworkId::A, AdKind::Interstitial).fill = 0.5f;
    std::string fills;
    for (int i = 0; i < 16; ++i) {
      auto ad = e.platform().adNetworkA().CreateInterstitial("u");
      ad->events.loaded.Add([&] { fills += '1'; });
      ad->events.failedToLoad.Add([&](const std::string&) { fills += '0'; });
      ad->Load();
      // Lets each load finish before its ad goes out of scope. An ad destroyed while loading
      // raises no event, and its digit would be missing from the string.
      e.RunFor(0.6);
    }
    return fills;
  };
  std::string first = run(7);
  // Each run builds a new engine, so equal strings mean that the fills depend on the seed and not
  // on state left by an earlier run. The two checks below rule out a fill that always succeeds or
  // always fails.
  EXPECT_EQ(first, run(7));
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
}

}  // namespace
