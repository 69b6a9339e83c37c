/*
 * Shows interstitials, rewarded videos and banners from three ad networks, falling back from one
 * network to another when the preferred one has nothing ready. A rewarded video passes from a Show
 * method through a Try method to VideoStarted, and its end comes back as a network event through
 * ReportVideoEnd to the app manager. The fields videoOnScreen_ and videoNetwork_ tie such an end
 * to the video that was started, and Update ends a video whose network stays silent. Awake has to
 * run before Start and InitUnityAds, which both store their subscriptions in what it creates.
 */
#include "app/AdController.h"

#include <functional>
#include <vector>

#include "app/AdManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

// Does nothing when there is no app manager, so a result or toast sent at that moment is dropped,
// not queued.
void ToAppManager(const std::function<void(AdManager&)>& fn) {
  if (AdManager* am = AdManager::instance.get()) fn(*am);
}

}  // namespace

// Removers of every subscription this controller made, run when it goes.
struct AdController::Tokens {
  std::vector<std::function<void()>> removers;
  template <class... A, class F>
  void Add(Signal<A...>& s, F f) {
    int t = s.Add(std::move(f));
    // The remover keeps a reference to the signal and a copy of the token, so the signal has to
    // exist still when OnDestroy runs the removers.
    removers.push_back([&s, t] { s.Remove(t); });
  }
};

// The network is looked up on each use and is null when no engine exists, so callers test the
// result before using it. The platform owns the object.
AdNetworkA* AdController::Admob() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->platform().adNetworkA() : nullptr;
}
AdNetworkB* AdController::IronSource() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->platform().adNetworkB() : nullptr;
}
AdNetworkC* AdController::Unity() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->platform().adNetworkC() : nullptr;
}

void AdController::Reflect(Fields<AdController>& f) {
  f("AdmobAdUnitID", &AdController::AdmobAdUnitID);
  f("AdmobRewardID", &AdController::AdmobRewardID);
  f("AdmobBannerID", &AdController::AdmobBannerID);
  f("UnityGameID", &AdController::UnityGameID);
  f("IronSourceID", &AdController::IronSourceID);
  f("UnityPlacementId", &AdController::UnityPlacementId);
}

// A later controller takes over `instance`; OnDestroy of the earlier one then leaves it alone.
void AdController::Awake() {
  instance = this;
  *tokens_ = std::make_shared<Tokens>();
}

// Subscribes to networks A and B only; C gets its handlers in InitUnityAds.
void AdController::Start() {
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  IsShowUnityBannerAd = false;
  IsAdmobBannerAdLoaded = false;
  Tokens& tk = **tokens_;
  Ref<AdController> self(this);
  // Every callback goes through `self`: an event that comes after this controller is gone
  // touches nothing.
  auto with = [self](auto fn) {
    // The generic parameter pack swallows whatever arguments a signal sends, so one handler shape
    // fits signals with different signatures. Handlers that need the failure text are written out
    // with their own `self` check.
    return [self, fn](auto&&...) {
      if (AdController* c = self.get()) fn(*c);
    };
  };

  if (AdNetworkA* a = Admob()) {
    a->Initialize(AdmobAdUnitID);
    auto& ev = a->rewardedVideo().events;
    tk.Add(ev.loaded, [] { Log::Debug("ads: A rewarded video loaded"); });
    tk.Add(ev.failedToLoad, [self](const std::string& why) {
      Log::Debug("ads: A rewarded video failed to load: " + why);
      if (AdController* c = self.get()) c->OnAdmobVideoFailedToLoad();
    });
    // The reward flag is cleared when a video opens or starts, set by the reward event and read at
    // close. Opening, rewarded, closed reports true; opening, closed reports false.
    tk.Add(ev.opening, with([](AdController& c) { c.IsVideoRewarded = false; }));
    tk.Add(ev.started, with([](AdController& c) { c.IsVideoRewarded = false; }));
    tk.Add(ev.rewarded, with([](AdController& c) {
             c.IsVideoRewarded = true;
             c.RequestCount = 0;
             c.IsRequestedAdmobRewardBasedVideo = false;
             c.IsRewardVideoRequested = false;
           }));
    tk.Add(ev.closed, with([](AdController& c) {
             c.RequestCount = 0;
             c.IsRequestedAdmobRewardBasedVideo = false;
             c.IsRewardVideoRequested = false;
             // The request flags are cleared before this call, so the app manager can ask for
             // another video from inside the report. The next load follows, and would return at
             // once if IsRequestedAdmobRewardBasedVideo were still set.
             c.ReportVideoEnd(kAdmob, c.IsVideoRewarded);
             c.RequestAdmobRewardBasedVideo();
           }));
    tk.Add(ev.leavingApp, [] { Log::Debug("ads: A rewarded video left the app"); });
  }

  if (AdNetworkB* b = IronSource()) {
    auto& ev = b->events();
    tk.Add(ev.interstitialReady, [] { Log::Debug("ads: B interstitial ready"); });
    tk.Add(ev.interstitialLoadFailed,
           [](const std::string& w) { Log::Debug("ads: B interstitial load failed: " + w); });
    tk.Add(ev.interstitialShowSucceeded, [] { Log::Debug("ads: B interstitial shown"); });
    tk.Add(ev.interstitialShowFailed,
           [](const std::string& w) { Log::Debug("ads: B interstitial show failed: " + w); });
    tk.Add(ev.interstitialClicked, [] { Log::Debug("ads: B interstitial clicked"); });
    tk.Add(ev.interstitialOpened, [] { Log::Debug("ads: B interstitial opened"); });
    tk.Add(ev.interstitialClosed, [] { Log::Debug("ads: B interstitial closed"); });
    tk.Add(ev.rewardedOpened, with([](AdController& c) { c.IsVideoRewarded = false; }));
    tk.Add(ev.rewardedClosed, with([](AdController& c) {
             c.IsRewardVideoRequested = false;
             c.ReportVideoEnd(kIronSource, c.IsVideoRewarded);
           }));
    tk.Add(ev.rewardedAvailabilityChanged,
           [](bool on) { Log::Debug(std::string("ads: B rewarded video available: ") + (on ? "yes" : "no")); });
    tk.Add(ev.rewardedStarted, [] { Log::Debug("ads: B rewarded video started"); });
    tk.Add(ev.rewardedEnded, [] { Log::Debug("ads: B rewarded video ended"); });
    tk.Add(ev.rewardedRewarded, with([](AdController& c) {
             c.IsRewardVideoRequested = false;
             c.IsVideoRewarded = true;
           }));
    // A video that could not go up never closes: without this the request flag would
    // block every later video, and the player would hear nothing.
    tk.Add(ev.rewardedShowFailed, [self](const std::string& why) {
      Log::Debug("ads: B rewarded video show failed: " + why);
      AdController* c = self.get();
      // A failure counts only while a video of this network is the current one; a late one must
      // not end another network's video.
      if (!c || !c->videoOnScreen_ || c->videoNetwork_ != kIronSource) return;
      c->videoOnScreen_ = false;
      c->IsRewardVideoRequested = false;
      c->NoVideo();
    });
    // The handlers are in place by now, so events raised during initialization are heard.
    b->Initialize(IronSourceID, AdKind::RewardedVideo);
    b->Initialize(IronSourceID, AdKind::Interstitial);
    b->TrackNetworkState(true);
  }
}

// Gives up on a rewarded video once kVideoEndTimeout has passed without an end, and reports it as
// not rewarded. Unscaled time keeps the limit running while game time is stopped. Both request
// flags are cleared because the silent video may be from any of the networks, and a flag left set
// would block later requests.
void AdController::Update() {
  if (!videoOnScreen_) return;
  if (Time::unscaledTime() - videoShownAt_ < kVideoEndTimeout) return;
  Log::Debug("ads: no end reported for the rewarded video; giving up on it");
  IsRewardVideoRequested = false;
  IsUnityVideoRequested = false;
  ReportVideoEnd(videoNetwork_, false);
}

void AdController::OnDestroy() {
  if (instance.get() == this) instance.reset();
  if (*tokens_)
    for (auto& remove : (*tokens_)->removers) remove();
  *tokens_ = nullptr;
  // Destroy releases the ad on the network's side; the resets below only drop this controller's
  // share of the pointer.
  if (AdmobInterstitial) AdmobInterstitial->Destroy();
  if (bannerView) bannerView->Destroy();
  AdmobInterstitial.reset();
  bannerView.reset();
}

void AdController::InitUnityAds() {
  AdNetworkC* u = Unity();
  if (!u || !u->IsSupported()) return;
  // Once the network is initialized a further call stops here, which keeps the handlers from being
  // added again.
  if (u->IsInitialized()) return;
  Tokens& tk = **tokens_;
  auto& ev = u->events();
  tk.Add(ev.ready, [](const std::string& p) { Log::Debug("ads: C placement ready: " + p); });
  tk.Add(ev.error, [](const std::string& m) { Log::Debug("ads: C error: " + m); });
  tk.Add(ev.started, [](const std::string& p) { Log::Debug("ads: C started: " + p); });
  tk.Add(ev.finished, [](const std::string& p, ShowResult) { Log::Debug("ads: C finished: " + p); });
  u->Initialize(UnityGameID);
  // Asking after each placement once gets it loading on clients that wait to be asked.
  for (const std::string& p :
       {std::string(kUnityInterstitialPlacement), UnityPlacementId, std::string(kUnityBannerPlacement)})
    u->IsReady(p);
}

void AdController::OnApplicationPause(bool paused) {
  if (AdNetworkB* b = IronSource()) b->OnApplicationPause(paused);
}

// ---- Interstitials ----

bool AdController::IsIronSourceInterstitialAvailable() const {
  AdNetworkB* b = IronSource();
  return b && b->IsInterstitialReady();
}

bool AdController::IsAdmobInterstitialLoaded() const { return AdmobInterstitial && AdmobInterstitial->IsLoaded(); }

// A non-null pointer marks the slot as taken. A failed load or a close empties it, and the next
// request then creates a new ad; nothing here retries by itself.
void AdController::RequestAdmobInterstitial() {
  if (AdmobInterstitial) return;  // loading, loaded or showing
  AdNetworkA* a = Admob();
  if (!a) return;
  AdmobInterstitial = a->CreateInterstitial(AdmobAdUnitID);
  if (!AdmobInterstitial) return;
  // Subscribing comes before Load, so a failure raised during the call still empties the slot.
  SubscribeAdmobInterstitial();
  AdmobInterstitial->Load();
}

// These handlers sit on the ad's own events and are not among the removers, so they have to check
// for themselves that the controller and the ad are still there.
void AdController::SubscribeAdmobInterstitial() {
  Ref<AdController> self(this);
  // Weak, because the ad's events hold the handlers: a shared pointer in them would make the ad
  // keep itself alive.
  std::weak_ptr<AdNetworkA::Ad> ad = AdmobInterstitial;
  // Only the interstitial it was made for may drop the current one: a stale object's
  // late event must not forget its successor.
  auto drop = [self, ad] {
    AdController* c = self.get();
    auto a = ad.lock();
    if (!c || !a || c->AdmobInterstitial != a) return;
    a->Destroy();
    c->AdmobInterstitial.reset();
  };
  auto& ev = AdmobInterstitial->events;
  ev.loaded.Add([] { Log::Debug("ads: A interstitial loaded"); });
  ev.failedToLoad.Add([drop](const std::string& why) {
    Log::Debug("ads: A interstitial failed to load: " + why);
    drop();
  });
  ev.opening.Add([] { Log::Debug("ads: A interstitial opening"); });
  ev.closed.Add(drop);
  ev.leavingApp.Add([] { Log::Debug("ads: A interstitial left the app"); });
}

void AdController::LoadIronSourceInterstitial() {
  AdNetworkB* b = IronSource();
  if (b && !b->IsInterstitialReady()) b->LoadInterstitial();
}

// Order is A, B, then C if enabled. With nothing ready the call ends silently.
void AdController::ShowAdmobInterstitial() {
  if (IsAdmobInterstitialLoaded())
    AdmobInterstitial->Show();
  else if (IsIronSourceInterstitialAvailable())
    ShowIronSourceInterstitial();
  else if (IsEnableUnityInterstital)
    ShowUnityAd();
}

void AdController::ShowIronSourceInterstitial() {
  if (IsIronSourceInterstitialAvailable())
    IronSource()->ShowInterstitial();
  else if (IsAdmobInterstitialLoaded())
    AdmobInterstitial->Show();
  else if (IsEnableUnityInterstital)
    ShowUnityAd();
}

void AdController::ShowUnityAd() {
  AdNetworkC* u = Unity();
  if (u && !IsUnityAdRequested && u->IsInitialized() && u->IsReady(kUnityInterstitialPlacement)) {
    // Set before Show, since the result may arrive during the call, and cleared on every result.
    // While it is set, another call skips C and goes to A or B.
    IsUnityAdRequested = true;
    Ref<AdController> self(this);
    u->Show({}, [self](ShowResult r) {
      AdController* c = self.get();
      if (!c) return;
      c->IsUnityAdRequested = false;
      // Only a failure moves on to another network; a skipped ad counts as shown.
      if (r != ShowResult::Failed) return;
      if (c->IsAdmobInterstitialLoaded())
        c->AdmobInterstitial->Show();
      else if (c->IsIronSourceInterstitialAvailable())
        IronSource()->ShowInterstitial();
    });
  } else if (IsAdmobInterstitialLoaded()) {
    AdmobInterstitial->Show();
  } else if (IsIronSourceInterstitialAvailable()) {
    // Straight to the network: its own fallback would come back here.
    IronSource()->ShowInterstitial();
  }
}

// ---- Rewarded videos ----

bool AdController::IsIronSourceRewardVideoAvailable() const {
  AdNetworkB* b = IronSource();
  return b && b->IsRewardedVideoAvailable();
}

bool AdController::IsAdmobRewardBasedVideoLoaded() const {
  AdNetworkA* a = Admob();
  return a && a->rewardedVideo().IsLoaded();
}

// The flag stays set while a video is loading or loaded, so repeated requests start one load. A
// failure, a reward or a close clears it.
void AdController::RequestAdmobRewardBasedVideo() {
  if (IsRequestedAdmobRewardBasedVideo) return;
  AdNetworkA* a = Admob();
  if (!a) return;
  IsRequestedAdmobRewardBasedVideo = true;
  a->rewardedVideo().Load(AdmobRewardID);
}

// Allows one automatic retry. The first failure finds RequestCount 0, sets it to 1 and loads
// again; a second finds 1 and stops, so a lost connection causes no endless loading. A reward or a
// close sets the count back to 0.
void AdController::OnAdmobVideoFailedToLoad() {
  IsRequestedAdmobRewardBasedVideo = false;
  if (RequestCount != 0) return;  // the next request from the app manager tries again
  RequestCount = 1;
  RequestAdmobRewardBasedVideo();
}

void AdController::VideoStarted(int network) {
  videoOnScreen_ = true;
  videoNetwork_ = network;
  videoShownAt_ = Time::unscaledTime();
  IsVideoRewarded = false;
}

bool AdController::TryAdmobVideo() {
  if (!IsAdmobRewardBasedVideoLoaded()) return false;
  AdNetworkA::Ad& v = Admob()->rewardedVideo();
  v.Show();
  // A client that could not put the video up (another ad on screen) keeps it loaded and
  // sends nothing: that is no video.
  if (v.IsLoaded()) return false;
  IsRewardVideoRequested = true;
  VideoStarted(kAdmob);
  return true;
}

bool AdController::TryIronSourceVideo() {
  if (!IsIronSourceRewardVideoAvailable()) return false;
  IsRewardVideoRequested = true;
  // Has to come before the show call: the show-failed handler ignores a failure unless a video of
  // this network is on record, so one raised during the call would be lost and the flags would
  // stay set.
  VideoStarted(kIronSource);
  IronSource()->ShowRewardedVideo();
  return true;
}

bool AdController::TryUnityVideo() {
  AdNetworkC* u = Unity();
  if (!u || IsUnityVideoRequested || !u->IsInitialized() || !u->IsReady(UnityPlacementId)) return false;
  // C has its own request flag and leaves IsRewardVideoRequested alone; videoOnScreen_, set next,
  // is what turns away further requests meanwhile.
  IsUnityVideoRequested = true;
  VideoStarted(kUnity);
  Ref<AdController> self(this);
  u->Show(UnityPlacementId, [self](ShowResult r) {
    if (AdController* c = self.get()) c->OnUnityVideoResult(r);
  });
  return true;
}

// Returns silently while a video is pending or on screen. If A and B both decline and C is
// enabled, the last step tries C, then B and A once more, before the toast.
void AdController::ShowAdmobRewardBasedVideo() {
  if (IsRewardVideoRequested || videoOnScreen_) return;
  if (TryAdmobVideo() || TryIronSourceVideo()) return;
  if (IsEnableUnityReward)
    ShowUnityRewardedVideoAd();
  else
    NoVideo();
}

void AdController::ShowIronSourceRewardVideo() {
  if (IsRewardVideoRequested || videoOnScreen_) return;
  if (TryIronSourceVideo() || TryAdmobVideo()) return;
  if (IsEnableUnityReward)
    ShowUnityRewardedVideoAd();
  else
    NoVideo();
}

void AdController::ShowUnityRewardedVideoAd() {
  if (IsRewardVideoRequested || videoOnScreen_) return;
  if (TryUnityVideo() || TryIronSourceVideo() || TryAdmobVideo()) return;
  NoVideo();
}

void AdController::OnUnityVideoResult(ShowResult r) {
  IsUnityVideoRequested = false;
  IsRewardVideoRequested = false;
  if (r == ShowResult::Failed) {
    // Nothing was watched: no report, the next network instead.
    videoOnScreen_ = false;
    // Calls the Try methods directly, because ShowUnityRewardedVideoAd would begin again with the
    // network that just failed.
    if (!TryIronSourceVideo() && !TryAdmobVideo()) NoVideo();
    return;
  }
  // Any result other than Finished or Failed is an end without reward.
  ReportVideoEnd(kUnity, r == ShowResult::Finished);
}

void AdController::ReportVideoEnd(int network, bool rewarded) {
  // A late end of a video given up on, or of another network's, belongs to no asker.
  if (!videoOnScreen_ || network != videoNetwork_) {
    Log::Debug("ads: a rewarded video end with no video on screen; ignored");
    return;
  }
  // Cleared before the app manager is told, so its handler can start the next video. `rewarded` is
  // a copy, so resetting IsVideoRewarded does not change what is reported.
  videoOnScreen_ = false;
  IsVideoRewarded = false;
  ToAppManager([rewarded](AdManager& am) { am.VideoWatchedSuccessfully(rewarded); });
}

// Shows a toast only; VideoWatchedSuccessfully is not called, since no video was seen to its end.
void AdController::NoVideo() {
  ToAppManager([](AdManager& am) { am.ShowToast(kVideoNotAvailable); });
}

// ---- Banners ----

void AdController::RequestAdmobBannerAd() {
  // A loaded banner is shown again without a new load. In any other state, including a load still
  // under way, the old banner is destroyed and replaced.
  if (IsAdmobBannerAdLoaded && bannerView) {
    bannerView->Show();
    return;
  }
  AdNetworkA* a = Admob();
  if (!a) return;
  if (bannerView) bannerView->Destroy();
  bannerView = a->CreateBanner(AdmobBannerID, BannerPosition::Bottom);
  if (!bannerView) return;
  SubscribeAdmobBanner();
  // Reset before Load, so that a loaded event raised during the call is not overwritten.
  IsAdmobBannerAdLoaded = false;
  bannerView->Load();
}

void AdController::SubscribeAdmobBanner() {
  Ref<AdController> self(this);
  std::weak_ptr<AdNetworkA::Ad> ad = bannerView;
  // Events of a banner that has been replaced change nothing.
  auto current = [self, ad]() -> AdController* {
    AdController* c = self.get();
    auto a = ad.lock();
    return c && a && c->bannerView == a ? c : nullptr;
  };
  auto& ev = bannerView->events;
  ev.loaded.Add([current] {
    if (AdController* c = current()) c->IsAdmobBannerAdLoaded = true;
  });
  ev.closed.Add([current] {
    if (AdController* c = current()) c->IsAdmobBannerAdLoaded = false;
  });
  ev.failedToLoad.Add([current](const std::string& why) {
    Log::Debug("ads: A banner failed to load: " + why);
    AdController* c = current();
    if (!c) return;
    c->IsAdmobBannerAdLoaded = false;
    // With A's banner failed, waits for C to have one. ShowUnityBannerAd turns to A when C is not
    // ready, so this is the way back to C.
    if (c->IsEnableUnityBannerAd) c->StartCoroutine(c->UnityBannerWait());
  });
  ev.opening.Add([] {});
  ev.leavingApp.Add([] {});
}

void AdController::ShowUnityBannerAd() {
  AdNetworkC* u = Unity();
  if (u && u->IsInitialized() && u->IsReady(kUnityBannerPlacement))
    u->ShowBanner(kUnityBannerPlacement);
  else
    RequestAdmobBannerAd();
}

// IsShowUnityBannerAd is both the wish for a banner and the way to cancel the wait: once
// HideAllBannerAds clears it, the loop ends at its next check, at most about half a second later.
// Readiness is tested before the first wait, so a banner that is ready comes up without delay.
Routine AdController::UnityBannerWait() {
  IsShowUnityBannerAd = true;
  for (;;) {
    AdNetworkC* u = Unity();
    bool ready = u && u->IsInitialized() && u->IsReady(kUnityBannerPlacement);
    if (ready || !IsShowUnityBannerAd) break;
    // Real time: banners also come up on the pause page, where game time stands still.
    co_await WaitForSecondsRealtime(0.5);
  }
  AdNetworkC* u = Unity();
  // The loop also ends on a cancel, so the flag is tested again before showing.
  if (IsShowUnityBannerAd && u && u->IsReady(kUnityBannerPlacement)) u->ShowBanner(kUnityBannerPlacement);
}

void AdController::HideAllBannerAds() {
  // Cleared first, or a waiting UnityBannerWait would bring a banner up after the hide. A's banner
  // is hidden, not destroyed, and still counts as loaded, so the next request can show it at once.
  IsShowUnityBannerAd = false;
  if (AdNetworkC* u = Unity()) u->HideBanner();
  if (bannerView) bannerView->Hide();
}
