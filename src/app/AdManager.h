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
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AdManager : public engine::Component {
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

  static inline engine::Ref<AdManager> instance;
  static void ResetStatics() { instance.reset(); }

  // Slots of the page tables: the interstitial and banner tables have all seven, the
  // cross-promotion table the first six.
  static constexpr int kPageSlots = 7;
  static constexpr int kMenuAdPageSlots = 6;

  // ---- Start-up and scene loading. Scene references are set in the start-up scene.
  engine::Ref<engine::GameObject> Loading;  // the loading screen
  GameCategory Game_Category = GameCategory::Casual;
  bool IsMenuAdOpened = false;  // the menu-ad page has been opened in this run
  int SessionCount = 0;         // earlier starts, read at start
  int WelcomeGiftReward = 500;
  engine::Sprite menuAdImg;   // the cross-promotion picture; empty until downloaded
  bool IsMenuLoaded = false;  // the menu load has been started; never twice in a run
  std::string MenuAdUrl;      // the cross-promotion feed of Game_Category
  engine::Ref<engine::GameObject> ParticlesCamera;
  engine::Ref<engine::GameObject> ToastObj;
  engine::Ref<engine::Text> ToastMsg;
  engine::Ref<engine::GameObject> Upgrades_N_Camera;
  engine::Ref<engine::Text> LoadingTxt;
  engine::Ref<engine::Image> LoadingBar;

  // ---- Configuration: values the remote configuration replaces. Without a document the
  // defaults below hold; the scene set-up may replace every one of them.

  // Follow-up pop-ups by level number.
  std::vector<int> RatingPopInLevels;
  std::vector<int> SharingPopInLevels;  // stored; nothing reads it
  std::vector<int> GiftPopInLevels;     // emptied at creation: only the configuration fills it
  std::vector<int> GiftBoxCoinsList;    // the gift box's prize amounts
  std::vector<int> WatchToUnlockPopList_LC;
  std::vector<int> WatchToUnlockPopList_LF;
  int RateCoins = 100;
  int ShareCoins = 100;
  std::string RateDesc;   // empty keeps the rate pop-up's own text
  std::string ShareDesc;  // empty keeps the share pop-up's own text
  std::string ShareUrl;

  // Network rotations (codes 1, 2, 3; any other code is a turn on which nothing shows).
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  std::vector<int> RotationBannerAdsList{1, 2, 3};
  int AdIndexAtRAdsList = -1;
  int AdIndexAtVideoRAdsList = -1;
  int AdIndexAtRBannerAdsList = -1;

  // The configuration's debug flag: switches the engine's log output on.
  bool EnableDebugs = false;

  // Waits between a page report and its interstitial, and the least gap between two
  // interstitials (seconds of game time).
  float LcAdDelay = 0;
  float LfAdDelay = 0;
  float InGameAdDelay = 0;
  float LsAdDelay = 0;
  float UpgradeAdDelay = 0;
  float MenuAdDelay = 0;
  int AdDelay = 90;
  // When the last interstitial was attempted; -AdDelay lets the first one through at once.
  float LastAdShownTime = -90;

  // Page switches, on when 1: slot 0 menu, 1 level selection, 2 fish collection, 3 in
  // level, 4 level complete, 5 level fail, 6 pause.
  std::vector<int> AdInPages{1, 0, 0, 0, 0, 0, 0};
  std::vector<int> BannerAdInPages{1, 0, 0, 0, 0, 0, 0};
  std::vector<int> MenuAdInPages{1, 0, 0, 0, 0, 0};
  // Master switch for interstitials, banners and the cross-promotion page; on when not 0.
  int IsAdsOn = 1;

  // More-games tiles: picture addresses, their store links, and the pictures once loaded.
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
  std::vector<engine::Sprite> MgImgList;

  // ---- Cross-promotion (AdManagerPromotion.cpp).
  float menuOtherAdDelay = 1;  // seconds between opening the menu-ad page and showing it
  std::string MenuAdImgLink;   // the feed entry's picture address
  std::string MenuAdLinkTo;    // the feed entry's store link
  // The feed's address for a game category on the storage host `storageHost` (ending in
  // "/"); empty for a value outside the eight categories.
  static std::string MenuAdUrlFor(GameCategory category, const std::string& storageHost);

  // Where the common configuration document is fetched from (a settings value).
  std::string AllCommonUrl = "https://storage.pinfall.invalid/allcomman.xml";

  static void Reflect(engine::Fields<AdManager>& f);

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

  void Awake() override;
  // Loads the first rewarded video.
  void Start() override;
  void OnDestroy() override;

  // The page report.
  void RunActions(PageType page, int lvlNo, int score);
  // Shows a rewarded video; `callback` hears once, when it ends, whether it was earned.
  // With no video loaded the player sees a toast and the callback is not called. A request
  // while a video is on screen is ignored.
  void ShowRewardVideoWithCallback(RewardVideoCallback callback);
  // Shows a rewarded video whose reward the default handler pays: `coins` when `type` is Coins.
  void ShowRewardVideo(int coins, RewardType type);
  // A rewarded video has ended: its callback hears the outcome, or without one the
  // default reward handler pays.
  void VideoWatchedSuccessfully(bool isRewarded);
  // Logs for now; the toast object comes with the start-up scene.
  void ShowToast(const std::string& msg);
  bool isWifi_OR_Data_Availble() const;
  // Opens the privacy policy page of the settings.
  void PrivayPolicyClick();

 private:
  void ShowLoadedVideo();
  void OnVideoClosed();
  // Listener tokens of the video's events; each event counts its own.
  struct Tokens {
    int opening = 0, started = 0, rewarded = 0, closed = 0, failedToLoad = 0;
  };
  engine::Transient<Tokens> tokens_;
};
