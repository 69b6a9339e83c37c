// The persistent app manager of the start-up scene, reached through `instance` from every
// scene. It runs start-up (welcome page on a first start, then the menu load behind the
// loading screen), decides by page report which ads to preload, show or hide, rotates each
// ad kind over the ad networks with a least gap between interstitials, and is the one
// entry point for rewarded videos. The network work itself is AdController's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/AdManagerLink.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The page and reward types and the calls of the folders below come from AdManagerLink.
class AdManager : public engine::Component, public AdManagerLink {
 public:
  static inline engine::Ref<AdManager> instance;
  static void ResetStatics() {
    instance.reset();
    popUps = {};
    services = {};
    noAds = false;
  }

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

  // Where the common configuration document is fetched from; empty: the settings' storage
  // host + "allcomman.xml".
  std::string AllCommonUrl;

  static void Reflect(engine::Fields<AdManager>& f);

  // Operations of pop-ups and services that live in other parts of the game. Each is
  // filled by its owner when it is created and left empty until then: an empty one is
  // skipped (logged), so the app manager never depends on a piece that is not built.
  struct PopUpHooks {
    std::function<void()> openRatePopUp;
    std::function<void()> openGiftBox;
    std::function<void()> openWatchToUnlock;
    std::function<void()> openMenuAdPage;  // the cross-promotion page
    std::function<void()> openWelcomeGift;
    std::function<void()> openSharePopUp;
    std::function<void()> openSocialButtons;
    std::function<void()> closeSocialButtons;
  };
  struct ServiceHooks {
    std::function<void()> checkAutoSignIn;
    std::function<void(int lvlNo)> unlockAchievements;
    std::function<void(int score)> submitScore;
    std::function<void(PageType page, int lvlNo, int score)> analyticsEvent;
    std::function<void()> showLeaderBoards;
    std::function<void()> showAchievements;
  };
  static inline PopUpHooks popUps;
  static inline ServiceHooks services;
  // Interstitials and banners are never shown (a player's choice at launch); rewarded
  // videos stay, since the player asks for them.
  static inline bool noAds = false;

  PageType CurrentPageType = PageType::Menu;
  int CurrentLvlNo = 0;
  RewardVideoCallback RewardSuccessEvent;
  // The reward of a video asked for without a callback (ShowRewardVideo).
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;
  // Wait before the rate pop-up.
  float PopUpDelayTime = 1;
  RewardType recordedRewardType() const override { return VideoRewardType; }
  int recordedRewardCoins() const override { return VideoRewardCoins; }
  void SetPreviewCamera(bool on) override;
  int welcomeGiftCoins() const override { return WelcomeGiftReward; }
  const std::vector<int>& giftBoxCoins() const override { return GiftBoxCoinsList; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- Start-up and scene loading.

  // The welcome page on a first start, else the menu load (returns at once when the menu
  // load has started). The welcome page calls it again when it closes.
  void LoadFirstScene() override;
  // Starts the menu load after `waitTime` seconds unless it has started already. Several
  // may be pending; the first one to finish its wait wins.
  void OpenMenuScene(float waitTime);
  // The configuration says no menu ad will be shown (menu-ad slot 0 or the master switch
  // off), or the menu-ad picture has arrived while the menu ad is on: the menu need not
  // wait any longer. Both wait for the welcome page to be done.
  void OnMenuAdNotWanted();
  void OnMenuAdPictureArrived(engine::Sprite picture);
  void InitValues();
  // Shows `msg` on the toast; the toast's own animation hides it again.
  void ShowToast(const std::string& msg) override;
  bool isWifi_OR_Data_Availble() const override;
  void EnableParticlesCamera() override;
  void DisableParticlesCamera() override;
  // Opens the privacy policy / terms of service page of the settings.
  void PrivayPolicyClick() override;
  void TermsOfServiceClick();

  // ---- Rating, sharing, the maker's pages, the services' screens (AdManagerLinks.cpp).
  void ShowRatePopUp();
  void ShowSharePopUp();
  // The store page of this app.
  void OpenStorePage();
  // Hands `ShareUrl` to the phone's share plug-in and pays `rewardCoins` 2 s later; false,
  // with nothing paid and a toast, when there is nothing to share or no plug-in.
  bool FacebookShare(int rewardCoins);
  void ShareIT();
  // Each opens the maker's page, saves its "...Used" flag and pays `rewardCoins` 2 s later.
  void FBLike(int rewardCoins);
  void YoutubeSubscribe(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void InstagramFollow(int rewardCoins);
  void ShowMoreGames();
  void Privacypolicybuttonfunction();
  void Termsofserviceuttonfunction();
  void ShowLeaderBoards();
  void ShowAchievements();
  void UnlockAchievements(int LvlNo);
  void SubmitScore(int score);
  void ShowSocialBtns();
  void HideSocialBtns();

  // ---- Ads by page.

  // The page report: preloads, shows and hides ads and schedules the follow-up pop-ups.
  void RunActions(PageType page, int lvlNo, int score) override;
  // Preloads an interstitial halfway through what is left of the gap.
  void RequestAd();
  void RequestAdWithDelay();
  // Shows an interstitial when the gap since the last one has passed.
  void ShowAd();
  void ShowBannerAd();
  void hideBannerAd();
  void RequestRewardVideo();
  // Shows a rewarded video whose reward the default handler pays: `coins` when `type` is Coins.
  void ShowRewardVideo(int coins, RewardType type);
  // Shows a rewarded video. When one shows, `callback` hears exactly once, when it ends,
  // whether the reward was earned. When none can show, the player sees a toast and the
  // callback is kept, uncalled, until the next request replaces it. A request while a
  // video is on screen is ignored.
  void ShowRewardVideoWithCallback(RewardVideoCallback callback) override;
  // A rewarded video has ended: its callback hears the outcome, or without one the
  // default reward handler pays.
  void VideoWatchedSuccessfully(bool isRewarded);
  void SetInitialAdIndex(bool IsGotXmlData);
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  void setNextBannerAdIndex();
  void CheckAndDisplayPopUp(int LvlNo);
  void CheckAndDisplayLCpopUp();
  void CheckAndDisplayLFpopUp();
  // Pays `coins` after `waitTime` seconds of game time.
  void AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);

  // Interstitial page slot `k` is on.
  bool AdIn(int k) const;
  bool BannerIn(int k) const;
  bool MenuAdIn(int k) const;

 private:
  // Calls a hook that another part of the game fills; an empty one is logged and skipped.
  template <class F, class... A>
  static void CallHook(const F& hook, const char* what, A... args) {
    if (hook)
      hook(args...);
    else
      LogMissing(what);
  }
  static void LogMissing(const char* what);
  void FollowPage(const std::string& url, const char* usedKey, int rewardCoins);
  engine::Routine OpenMenuSceneRoutine(float waitTime);
  engine::Routine LoadScene();
  engine::Routine AddCoinsRoutine(float waitTime, int coins, RewardDescType desc);
  void OnSceneLoaded(int buildIndex);
  // Picks the cross-promotion feed of Game_Category.
  void ChooseMenuAdUrl();
  void BannerStep(int slot);
  // Opens the cross-promotion page for page slot `slot` when due; true when it opened.
  bool MenuAdStep(int slot);
  bool WelcomePageOnScreen() const;
  // Shows a rewarded video on the network at the rotation's position.
  void ShowVideoAtPosition();

  engine::Transient<int> sceneLoadedToken_;
  // The menu-ad page opened as the menu arrived; the menu's report shows no interstitial.
  bool menuAdThisVisit_ = false;
};
