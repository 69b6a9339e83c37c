// The persistent app manager. This is the part the rest of the game calls today: the page
// and reward types, the page reports and the rewarded-video entry point. Everything is
// reached through `instance`; without an app manager in the run, callers skip the call.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class AdManager : public engine::Component {
 public:
  enum class PageType {
    Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LCBefore = 4, LFBefore = 5,
    LCPage = 6, LFPage = 7, PreLF = 8, Pause = 9
  };
  enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4, Gift = 5 };
  enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Gift = 5, Other = 6 };
  enum class GameCategory { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7 };
  using RewardVideoCallback = std::function<void(bool rewarded)>;

  static inline engine::Ref<AdManager> instance;
  static void ResetStatics() { instance.reset(); }

  PageType CurrentPageType = PageType::Menu;
  int CurrentLvlNo = 0;
  RewardVideoCallback RewardSuccessEvent;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }

  // The page report.
  void RunActions(PageType page, int lvlNo, int score);
  // Shows a rewarded video; `callback` hears once, when it ends, whether it was earned.
  void ShowRewardVideoWithCallback(RewardVideoCallback callback);
  // Called when a rewarded video has ended.
  void VideoWatchedSuccessfully(bool isRewarded);
  void ShowToast(const std::string& msg);
  bool isWifi_OR_Data_Availble() const;
};
