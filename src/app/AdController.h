// The one component that talks to the ad networks. Each ad kind has load and show
// operations for a named network; every show falls back to the other networks when the
// named one has nothing ready. Network events become the flags below, and the end of every
// rewarded video is reported to the app manager (VideoWatchedSuccessfully).
//
// The rotation lists name networks by code. Which engine network each code means is set
// here and nowhere else:
//   1 (kIronSource) -> engine network B: one client with event lists
//   2 (kAdmob)      -> engine network A: an object per ad, a shared rewarded-video object
//   3 (kUnity)      -> engine network C: named placements with a show result
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Ads.h"

class AdController : public engine::Component {
 public:
  static constexpr int kIronSource = 1;
  static constexpr int kAdmob = 2;
  static constexpr int kUnity = 3;
  static engine::AdNetworkA* Admob();
  static engine::AdNetworkB* IronSource();
  static engine::AdNetworkC* Unity();

  // A rewarded video whose network never says it ended stops blocking further videos
  // after this many seconds of real time; its asker hears "not rewarded". Long enough
  // for any real video and its end card, short enough that a player trying again soon
  // after gets a video.
  static constexpr float kVideoEndTimeout = 90;
  static inline const char* kVideoNotAvailable = "Video not available at the moment";
  // Network C placements: interstitials (also its default placement) and the banner.
  static inline const char* kUnityInterstitialPlacement = "video";
  static inline const char* kUnityBannerPlacement = "Banner";

  static inline engine::Ref<AdController> instance;
  static void ResetStatics() { instance.reset(); }

  std::shared_ptr<engine::AdNetworkA::Ad> AdmobInterstitial;
  std::shared_ptr<engine::AdNetworkA::Ad> bannerView;
  std::string AdmobAdUnitID = "interstitial";
  std::string AdmobRewardID = "rewarded-video";
  std::string AdmobBannerID = "banner";
  std::string UnityGameID = "pinfall";
  std::string IronSourceID = "5d14ab93";
  std::string UnityPlacementId = "rewardedVideo";

  bool IsUnityVideoRequested = false;
  bool IsUnityAdRequested = false;
  bool IsRequestedAdmobRewardBasedVideo = false;
  bool IsRewardVideoRequested = false;
  bool IsVideoRewarded = false;
  bool IsEnableUnityInterstital = false;
  bool IsEnableUnityReward = false;
  bool IsEnableUnityBannerAd = false;
  bool IsShowUnityBannerAd = false;
  bool IsAdmobBannerAdLoaded = false;
  int RequestCount = 0;

  void Awake() override;
  // Initialises networks A and B and subscribes their events.
  void Start() override;
  // Ends the wait for a rewarded video whose network went silent.
  void Update() override;
  void OnDestroy() override;

  void InitUnityAds();
  void OnApplicationPause(bool paused);

  // Interstitials.
  void RequestAdmobInterstitial();
  void LoadIronSourceInterstitial();
  void ShowAdmobInterstitial();
  void ShowIronSourceInterstitial();
  void ShowUnityAd();
  bool IsIronSourceInterstitialAvailable() const;
  bool IsAdmobInterstitialLoaded() const;

  // Rewarded videos. Each does nothing while a rewarded video is on screen; with nothing
  // ready anywhere the player sees the toast.
  void RequestAdmobRewardBasedVideo();
  void ShowAdmobRewardBasedVideo();
  void ShowIronSourceRewardVideo();
  void ShowUnityRewardedVideoAd();
  bool IsIronSourceRewardVideoAvailable() const;
  bool IsAdmobRewardBasedVideoLoaded() const;
  // A rewarded video is on screen and its end has not been reported yet.
  bool videoOnScreen() const { return videoOnScreen_; }

  // Banners.
  void RequestAdmobBannerAd();
  void ShowUnityBannerAd();
  void HideAllBannerAds();

  static void Reflect(engine::Fields<AdController>& f);

 private:
  // Each tries one network and says whether a video went up.
  bool TryAdmobVideo();
  bool TryIronSourceVideo();
  bool TryUnityVideo();
  void VideoStarted(int network);
  // Reports the end of the video on screen once; a stray or late end reports nothing.
  void ReportVideoEnd(int network, bool rewarded);
  void NoVideo();
  void OnUnityVideoResult(engine::ShowResult r);
  void OnAdmobVideoFailedToLoad();
  engine::Routine UnityBannerWait();
  void SubscribeAdmobInterstitial();
  void SubscribeAdmobBanner();

  bool videoOnScreen_ = false;
  int videoNetwork_ = 0;
  float videoShownAt_ = 0;  // unscaled time
  struct Tokens;
  engine::Transient<std::shared_ptr<Tokens>> tokens_;
};
