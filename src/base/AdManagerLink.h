// What the folders below the app ask of the app manager: the page and reward types, the
// page reports, rewarded videos, toasts and the network check. The app manager
// (app/AdManager.h) implements it and its folder's registration fills `find`, so that
// levels, pages and pop-ups call it without including the app. Without an app manager in
// the run Get() is null and callers skip the call.
#pragma once

#include <functional>
#include <string>
#include <vector>

class AdManagerLink {
 public:
  enum class PageType {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LCBefore = 4,
    LFBefore = 5,
    LCPage = 6,
    LFPage = 7,
    PreLF = 8,
    Pause = 9
  };
  enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4, Gift = 5 };
  enum class RewardDescType {
    WelcomeGift = 0,
    WatchVideo = 1,
    Sharing = 2,
    Rating = 3,
    Notification = 4,
    Gift = 5,
    Other = 6
  };
  enum class GameCategory {
    Driving = 0,
    Simulation = 1,
    Action = 2,
    Racing = 3,
    Casual = 4,
    Tapping = 5,
    Match3 = 6,
    Other = 7
  };
  using RewardVideoCallback = std::function<void(bool rewarded)>;

  // The app manager of the run, or null. The app folder sets `find` when it registers.
  static AdManagerLink* Get() { return find ? find() : nullptr; }
  static inline AdManagerLink* (*find)() = nullptr;

  // The page report.
  virtual void RunActions(PageType page, int lvlNo, int score) = 0;
  // Shows a rewarded video; `callback` hears once, when it ends, whether it was earned.
  virtual void ShowRewardVideoWithCallback(RewardVideoCallback callback) = 0;
  virtual void ShowToast(const std::string& msg) = 0;
  virtual bool isWifi_OR_Data_Availble() const = 0;
  virtual void PrivayPolicyClick() = 0;
  // The reward recorded for a video asked for without a callback.
  virtual RewardType recordedRewardType() const = 0;
  virtual int recordedRewardCoins() const = 0;
  // The camera that draws coin bursts over the pages.
  virtual void EnableParticlesCamera() = 0;
  virtual void DisableParticlesCamera() = 0;
  // The camera that draws the watch-to-unlock offer's item previews.
  virtual void SetPreviewCamera(bool on) = 0;
  // The first-scene step, which the welcome pages hand back to when they close.
  virtual void LoadFirstScene() = 0;
  // The welcome gift in coins, and the gift box's prize amounts (from the configuration).
  virtual int welcomeGiftCoins() const = 0;
  virtual const std::vector<int>& giftBoxCoins() const = 0;

 protected:
  ~AdManagerLink() = default;
};
