// The persistent app manager. This is the part the rest of the game calls today: the page
// and reward types, the page reports and the rewarded videos. Everything is reached through
// `instance`; without an app manager in the run, callers skip the call.
//
// Rewarded videos come from ad network A only, for now: one video is loaded when the app
// manager starts and again after each video. The rotation over the three networks, their
// fallbacks and the interstitial and banner scheduling by page come later.
#pragma once

#include <functional>
#include <string>

#include "base/AdManagerLink.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

// The page and reward types and the calls of the folders below come from AdManagerLink.
class AdManager : public engine::Component, public AdManagerLink {
 public:
  static inline engine::Ref<AdManager> instance;
  static void ResetStatics() { instance.reset(); }

  PageType CurrentPageType = PageType::Menu;
  int CurrentLvlNo = 0;
  RewardVideoCallback RewardSuccessEvent;
  // The reward of a video asked for without a callback (ShowRewardVideo). Nothing is paid
  // until one is asked for.
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;
  // The network's rewarded event came for the video on screen.
  bool IsVideoRewarded = false;
  // A rewarded video is on screen; further requests wait for its end.
  bool IsRewardVideoRequested = false;
  RewardType recordedRewardType() const override { return VideoRewardType; }
  int recordedRewardCoins() const override { return VideoRewardCoins; }

  void Awake() override { instance = this; }
  // Loads the first rewarded video.
  void Start() override;
  void OnDestroy() override;

  // The page report.
  void RunActions(PageType page, int lvlNo, int score) override;
  // Shows a rewarded video; `callback` hears once, when it ends, whether it was earned.
  // With no video loaded the player sees a toast and the callback is not called. A request
  // while a video is on screen is ignored.
  void ShowRewardVideoWithCallback(RewardVideoCallback callback) override;
  // Shows a rewarded video whose reward the default handler pays: `coins` when `type` is Coins.
  void ShowRewardVideo(int coins, RewardType type);
  // A rewarded video has ended: its callback hears the outcome, or without one the
  // default reward handler pays.
  void VideoWatchedSuccessfully(bool isRewarded);
  // Logs for now; the toast object comes with the start-up scene.
  void ShowToast(const std::string& msg) override;
  bool isWifi_OR_Data_Availble() const override;
  // Opens the privacy policy page of the settings.
  void PrivayPolicyClick() override;

 private:
  void ShowLoadedVideo();
  void OnVideoClosed();
  // Listener tokens of the video's events; each event counts its own.
  struct Tokens {
    int opening = 0, started = 0, rewarded = 0, closed = 0, failedToLoad = 0;
  };
  engine::Transient<Tokens> tokens_;
};
