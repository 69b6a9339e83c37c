// The three ad networks the game mediates between, each with the shape of operations and
// events its client offers. They are called network A, B and C here; the game decides
// which is which. On the desktop all three are sandboxes (see PlatformSandbox): loads fill
// or not after a delay, and an ad shows as an overlay with a countdown.
//
// Every event is raised on the main thread in the frame's platform stage, never inside
// the call that caused it. Remove callbacks that reach a component when it is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Signal.h"

namespace engine {

enum class AdKind { Interstitial, RewardedVideo, Banner };
enum class AdNetworkId { A, B, C };
enum class BannerPosition { Bottom, Top };

const char* AdKindName(AdKind k);
const char* AdNetworkName(AdNetworkId n);

struct AdReward {
  std::string type = "reward";
  double amount = 1;
};

// Network A: every ad is an object of its own, created, subscribed to, loaded and shown.
// Rewarded videos share one object that is loaded again for each video.
class AdNetworkA {
 public:
  class Ad {
   public:
    struct Events {
      Signal<> loaded;
      Signal<const std::string&> failedToLoad;
      Signal<> opening;
      Signal<> started;                  // rewarded videos only
      Signal<const AdReward&> rewarded;  // rewarded videos only: the video was watched to its end
      Signal<> closed;
      Signal<> leavingApp;
    };
    Events events;

    virtual ~Ad() = default;
    virtual AdKind kind() const = 0;
    // Interstitials and banners load their own ad unit; the shared rewarded video takes
    // the unit with each load. Loading an ad that is loading or loaded does nothing.
    virtual void Load(const std::string& adUnit = {}) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Banners only.
    virtual void Hide() = 0;
    // No events follow. An ad that is showing goes away.
    virtual void Destroy() = 0;
  };

  virtual ~AdNetworkA() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<Ad> CreateInterstitial(const std::string& adUnit) = 0;
  virtual Ad& rewardedVideo() = 0;
  // A loaded banner shows itself.
  virtual std::shared_ptr<Ad> CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
};

// Network B: one client with event lists; the rewarded video loads by itself once the
// client is initialised for it, and again after each video.
class AdNetworkB {
 public:
  struct Events {
    Signal<> interstitialReady;
    Signal<const std::string&> interstitialLoadFailed;
    Signal<> interstitialShowSucceeded;
    Signal<const std::string&> interstitialShowFailed;
    Signal<> interstitialClicked;
    Signal<> interstitialOpened;
    Signal<> interstitialClosed;
    Signal<> rewardedOpened;
    Signal<> rewardedClosed;
    Signal<bool> rewardedAvailabilityChanged;
    Signal<> rewardedStarted;
    Signal<> rewardedEnded;
    Signal<const AdReward&> rewardedRewarded;
    Signal<const std::string&> rewardedShowFailed;
  };

  virtual ~AdNetworkB() = default;
  virtual Events& events() = 0;
  // Once per ad unit the game uses (interstitial, rewarded video).
  virtual void Initialize(const std::string& appKey, AdKind unit) = 0;
  virtual void TrackNetworkState(bool on) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};

// Network C: named placements that load by themselves after initialisation; a show
// reports its result to a callback.
enum class ShowResult { Failed, Skipped, Finished };

class AdNetworkC {
 public:
  // The listener's callbacks.
  struct Events {
    Signal<const std::string&> ready;  // placement
    Signal<const std::string&> error;  // message
    Signal<const std::string&> started;
    Signal<const std::string&, ShowResult> finished;
  };

  virtual ~AdNetworkC() = default;
  virtual Events& events() = 0;
  virtual bool IsSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode = false) = 0;
  virtual bool IsInitialized() const = 0;
  // An empty placement is the default placement.
  virtual bool IsReady(const std::string& placement = {}) const = 0;
  virtual void Show(const std::string& placement = {}, std::function<void(ShowResult)> onResult = {}) = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
};

// What the desktop draws while an ad shows.
struct AdOverlayState {
  bool showing = false;
  AdKind kind = AdKind::Interstitial;
  AdNetworkId network = AdNetworkId::A;
  float secondsLeft = 0;
  bool closable = false;  // the close button may be used
};

// A banner on screen.
struct BannerInfo {
  AdNetworkId network = AdNetworkId::A;
  std::string unit;
  BannerPosition position = BannerPosition::Bottom;
};

}  // namespace engine
