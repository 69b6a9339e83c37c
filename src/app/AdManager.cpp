/*
 * Runs start-up, reacts to page reports and turns them into calls on AdController. Control enters
 * through the component callbacks, then through RunActions, which compares each page with the slot
 * tables and either acts at once or schedules a step with Invoke. Requests and shows share one
 * index per ad kind: a request loads for the network at the index, and a show uses that network
 * and then moves the index on. LastAdShownTime links the two sides of the interstitial gap.
 * SetInitialAdIndex has to run before ads are requested or shown, because an index of -1 makes
 * those calls return without an ad.
 */
#include "app/AdManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AdController.h"
#include "app/WelcomePageHandler.h"
#include "base/AppSettings.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/CallbacksController.h"

using namespace engine;

namespace {

const char* kSessionCount = "SessionCount";
// Stored as the string "true". LoadFirstScene tests only that the key exists, while the two
// menu-ad notifications compare the value, so both the key and its text matter.
const char* kIsGotWelcomeGift = "IsGotWelcomeGift";
const char* kIsRated = "IsRated";
const char* kUpgradeSingleItemWatch = "UpgradeSingleItemWatch";
constexpr int kMenuBuildIndex = 1;
// A returning player waits this long for the menu ad at most.
constexpr float kMenuWait = 4;
constexpr float kBannerWait = 2;
constexpr float kFollowUpWait = 2;
// Preload for the level's end shortly after the in-level interstitial's wait.
constexpr float kPreloadAfterInGame = 0.2f;

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Only the exact value 1 switches a slot on. A table shorter than expected is legal: its absent
// slots read as off, so with {1, 0} slot 4 is off.
bool Slot(const std::vector<int>& table, int k) {
  return k >= 0 && k < static_cast<int>(table.size()) && table[k] == 1;
}

void SetActive(const Ref<GameObject>& r, bool on) {
  if (GameObject* g = r.get()) g->SetActive(on);
}

// Null when no controller is registered, so callers test the result on every use.
AdController* Ads() { return AdController::instance.get(); }

}  // namespace

// GiftPopInLevels and the two watch-to-unlock lists are not registered here; InitValues empties
// them during Awake.
void AdManager::Reflect(Fields<AdManager>& f) {
  f("Loading", &AdManager::Loading);
  f("Game_Category", &AdManager::Game_Category);
  f("WelcomeGiftReward", &AdManager::WelcomeGiftReward);
  f("ParticlesCamera", &AdManager::ParticlesCamera);
  f("ToastObj", &AdManager::ToastObj);
  f("ToastMsg", &AdManager::ToastMsg);
  f("Upgrades_N_Camera", &AdManager::Upgrades_N_Camera);
  f("LoadingTxt", &AdManager::LoadingTxt);
  f("LoadingBar", &AdManager::LoadingBar);
  f("RatingPopInLevels", &AdManager::RatingPopInLevels);
  f("SharingPopInLevels", &AdManager::SharingPopInLevels);
  f("RateCoins", &AdManager::RateCoins);
  f("ShareCoins", &AdManager::ShareCoins);
  f("RateDesc", &AdManager::RateDesc);
  f("ShareDesc", &AdManager::ShareDesc);
  f("ShareUrl", &AdManager::ShareUrl);
  f("RotationAdsList", &AdManager::RotationAdsList);
  f("RotationVideoAdsList", &AdManager::RotationVideoAdsList);
  f("RotationBannerAdsList", &AdManager::RotationBannerAdsList);
  f("LcAdDelay", &AdManager::LcAdDelay);
  f("LfAdDelay", &AdManager::LfAdDelay);
  f("InGameAdDelay", &AdManager::InGameAdDelay);
  f("LsAdDelay", &AdManager::LsAdDelay);
  f("UpgradeAdDelay", &AdManager::UpgradeAdDelay);
  f("MenuAdDelay", &AdManager::MenuAdDelay);
  f("AdDelay", &AdManager::AdDelay);
  f("AdInPages", &AdManager::AdInPages);
  f("BannerAdInPages", &AdManager::BannerAdInPages);
  f("MenuAdInPages", &AdManager::MenuAdInPages);
  f("IsAdsOn", &AdManager::IsAdsOn);
  f("AllCommonUrl", &AdManager::AllCommonUrl);
}

// The start value of LastAdShownTime is taken from AdDelay as it stands now: with 90 it becomes
// -90, so the gap ends at time 0 and the first interstitial may show at once.
void AdManager::Awake() {
  instance = this;
  EnableDebugs = false;
  LastAdShownTime = -static_cast<float>(AdDelay);
  ChooseMenuAdUrl();
  InitValues();
}

void AdManager::Start() {
  SetActive(Loading, true);
  DisableParticlesCamera();
  LoadFirstScene();
  // The old count is kept in the field and one more is stored, so a first start sees 0 and leaves
  // 1 for the next.
  SessionCount = PlayerPrefs::GetInt(kSessionCount, 0);
  PlayerPrefs::SetInt(kSessionCount, SessionCount + 1);
  gameObject()->setName("AdManager");
  // False means no configuration has been read yet: the indices go to the first entries, but
  // network C is not initialised from here.
  SetInitialAdIndex(false);
}

void AdManager::OnEnable() {
  // The handler holds a Ref rather than a bare this, so an event that arrives after the manager is
  // gone finds null and does nothing.
  Ref<AdManager> self(this);
  *sceneLoadedToken_ = SceneLoader::Get().SubscribeSceneLoaded([self](const std::string&, int index) {
    if (AdManager* m = self.get()) m->OnSceneLoaded(index);
  });
}

void AdManager::OnDisable() {
  // A token of 0 stands for no subscription. Resetting it after the release keeps a second disable
  // from unsubscribing again.
  if (*sceneLoadedToken_) SceneLoader::Get().UnsubscribeSceneLoaded(*sceneLoadedToken_);
  *sceneLoadedToken_ = 0;
}

void AdManager::OnDestroy() {
  // Clears the shared reference only if it still points here; a manager that has since registered
  // itself keeps its place.
  if (instance.get() == this) instance.reset();
}

// ---- Start-up and scene loading ----

bool AdManager::WelcomePageOnScreen() const {
  WelcomePageHandler* w = WelcomePageHandler::instance.get();
  return w && w->gameObject()->activeInHierarchy();
}

void AdManager::LoadFirstScene() {
  SetActive(Loading, false);
  if (PlayerPrefs::HasKey(kIsGotWelcomeGift)) {
    if (IsMenuLoaded) return;
    SetActive(Loading, true);
    // With the picture already here there is nothing to wait for. Otherwise this wait is the upper
    // limit, and an earlier call with 0 from the menu-ad notifications cuts it short.
    OpenMenuScene(menuAdImg ? 0 : kMenuWait);
    return;
  }
  // Saved before the page opens: a player who quits on it starts at the menu next time.
  PlayerPrefs::SetString(kIsGotWelcomeGift, "true");
  if (WelcomePageHandler* w = WelcomePageHandler::instance.get()) {
    w->Open();
    return;
  }
  // Without a welcome page the first start would never reach the menu.
  Log::Debug("app: no welcome page; on to the menu");
  // The second pass cannot recurse again: the key was saved above, so it takes the
  // returning-player branch.
  LoadFirstScene();
}

void AdManager::OpenMenuScene(float waitTime) { StartCoroutine(OpenMenuSceneRoutine(waitTime)); }

Routine AdManager::OpenMenuSceneRoutine(float waitTime) {
  co_await WaitForSeconds(waitTime);
  // Checked after the wait, not before it, since another routine may have finished meanwhile. If a
  // 4-second wait is pending and the picture arrives after 1 second, the zero wait starts the load
  // and the older routine stops here.
  if (IsMenuLoaded) co_return;
  CancelInvoke("OpenMenuScene");
  IsMenuLoaded = true;
  StartCoroutine(LoadScene());
}

void AdManager::OnMenuAdNotWanted() {
  // On a first start the welcome page still has to finish; it calls LoadFirstScene on closing, and
  // that opens the menu.
  if (WelcomePageOnScreen() || PlayerPrefs::GetString(kIsGotWelcomeGift) != "true") return;
  OpenMenuScene(0);
}

void AdManager::OnMenuAdPictureArrived(Sprite picture) {
  // Stored before the early return, so that a picture arriving during the welcome page still lets
  // LoadFirstScene skip its wait.
  menuAdImg = std::move(picture);
  if (WelcomePageOnScreen() || PlayerPrefs::GetString(kIsGotWelcomeGift) != "true") return;
  OpenMenuScene(0);
}

Routine AdManager::LoadScene() {
  co_await NextFrame();
  std::shared_ptr<AsyncOperation> op = SceneLoader::LoadSceneAsync(kMenuBuildIndex);
  if (!op) co_return;
  for (;;) {
    // The text is rounded down, so a progress of 0.437 reads 43% and 100% appears only at full
    // progress. The done test comes after the drawing, so the last value reaches the screen before
    // the loop ends.
    float p = std::clamp(op->progress(), 0.0f, 1.0f);
    if (Text* t = LoadingTxt.get())
      t->setText("Loading " + std::to_string(static_cast<int>(std::floor(p * 100))) + "%");
    if (Image* bar = LoadingBar.get()) bar->setFillAmount(p);
    if (op->isDone()) break;
    co_await NextFrame();
  }
  if (op->failed()) Log::Error("app: the menu scene did not load");
}

void AdManager::OnSceneLoaded(int buildIndex) {
  if (buildIndex != kMenuBuildIndex) return;
  SetActive(Loading, false);
  // IsMenuAdOpened limits the page to one opening per run. menuAdThisVisit_ carries the fact to
  // the next page report, which then leaves out the interstitial.
  if (Slot(AdInPages, 0) && IsAdsOn != 0 && !noAds && menuAdImg && !IsMenuAdOpened && popUps.openMenuAdPage) {
    popUps.openMenuAdPage();
    IsMenuAdOpened = true;
    menuAdThisVisit_ = true;
  }
}

void AdManager::InitValues() {
  SetActive(ToastObj, false);
  GiftPopInLevels.clear();
  WatchToUnlockPopList_LC.clear();
  WatchToUnlockPopList_LF.clear();
  SetActive(Upgrades_N_Camera, false);
}

void AdManager::ShowToast(const std::string& msg) {
  Log::Debug("toast: " + msg);
  GameObject* toast = ToastObj.get();
  if (!toast) return;
  if (Text* t = ToastMsg.get()) t->setText(msg);
  // Off and on again, so that its appearance starts over.
  toast->SetActive(false);
  toast->SetActive(true);
}

bool AdManager::isWifi_OR_Data_Availble() const {
  // The engine test comes first, so without a running engine the answer is false and reachability
  // is not queried.
  return Engine::CurrentOrNull() && Net::internetReachability() != NetworkReachability::NotReachable;
}

void AdManager::EnableParticlesCamera() { SetActive(ParticlesCamera, true); }
void AdManager::SetPreviewCamera(bool on) { SetActive(Upgrades_N_Camera, on); }
void AdManager::DisableParticlesCamera() { SetActive(ParticlesCamera, false); }

void AdManager::PrivayPolicyClick() { Application::OpenURL(AppSettings::Get().privacyPolicyUrl); }
void AdManager::TermsOfServiceClick() { Application::OpenURL(AppSettings::Get().termsOfServiceUrl); }

// ---- Cross-promotion ----

void AdManager::ChooseMenuAdUrl() { MenuAdUrl = MenuAdUrlFor(Game_Category, AppSettings::Get().storageHost); }

// ---- Ads by page ----

bool AdManager::AdIn(int k) const { return Slot(AdInPages, k); }
bool AdManager::BannerIn(int k) const { return Slot(BannerAdInPages, k); }
bool AdManager::MenuAdIn(int k) const { return k < kMenuAdPageSlots && Slot(MenuAdInPages, k); }

void AdManager::BannerStep(int slot) {
  if (BannerIn(slot))
    Invoke("ShowBannerAd", kBannerWait, [this] { ShowBannerAd(); });
  else
    hideBannerAd();
}

bool AdManager::MenuAdStep(int slot) {
  if (!MenuAdIn(slot) || !menuAdImg || IsMenuAdOpened || IsAdsOn == 0 || noAds) return false;
  // Tested before the flag is set, so a missing hook does not use up the single opening of the
  // run.
  if (!popUps.openMenuAdPage) return false;
  popUps.openMenuAdPage();
  IsMenuAdOpened = true;
  return true;
}

void AdManager::RunActions(PageType page, int lvlNo, int score) {
  CurrentPageType = page;
  CurrentLvlNo = lvlNo;
  Log::Debug("page report " + std::to_string(static_cast<int>(page)) + " level " + std::to_string(lvlNo) + " score " +
             std::to_string(score));
  auto showAdAfter = [this](float wait) { Invoke("ShowAd", wait, [this] { ShowAd(); }); };
  // The three pages before a level share their steps; only the slot and the wait differ.
  // One full-screen ad at a time: a page whose cross-promotion page opens (now, or as the
  // menu arrived) shows no interstitial over it.
  auto pageBeforeLevel = [&](int slot, float wait) {
    // The exchange stands first in the condition so that the flag is cleared by whichever of these
    // pages reports next. It counts only for the menu, slot 0.
    bool promoted = std::exchange(menuAdThisVisit_, false) && slot == 0;
    if (AdIn(slot)) RequestAd();
    RequestRewardVideo();
    BannerStep(slot);
    promoted = MenuAdStep(slot) || promoted;
    if (AdIn(slot) && !promoted) showAdAfter(wait);
  };
  switch (page) {
    case PageType::Menu:
      CallHook(services.checkAutoSignIn, "sign-in");
      pageBeforeLevel(0, MenuAdDelay);
      break;
    case PageType::LvlSelection:
      pageBeforeLevel(1, LsAdDelay);
      break;
    case PageType::Upgrade:
      pageBeforeLevel(2, UpgradeAdDelay);
      break;
    case PageType::InGame:
      if (AdIn(3)) RequestAd();
      RequestRewardVideo();
      // Runs after the in-level interstitial has moved the rotation on, so it loads for the
      // network whose turn comes next. If that ad used its turn at second 0 with AdDelay 90, this
      // runs at 0.2 and RequestAd puts the load off by half of 89.8, which is 44.9 seconds.
      if (AdIn(4) || AdIn(5)) Invoke("RequestAd", InGameAdDelay + kPreloadAfterInGame, [this] { RequestAd(); });
      BannerStep(3);
      if (!MenuAdStep(3) && AdIn(3)) showAdAfter(InGameAdDelay);
      break;
    case PageType::LCBefore:
      // No request is made here; the interstitial for the level's end was asked for during the
      // level.
      if (AdIn(4)) showAdAfter(LcAdDelay);
      hideBannerAd();
      break;
    case PageType::LFBefore:
      if (AdIn(5)) showAdAfter(LfAdDelay);
      hideBannerAd();
      break;
    case PageType::LCPage:
      // The rate pop-up is due after PopUpDelayTime, 1 second by default, and the gift or unlock
      // pop-up after 2, so by default they do not open together.
      CheckAndDisplayPopUp(lvlNo);
      CallHook(services.unlockAchievements, "achievements", lvlNo);
      if (score > 0) CallHook(services.submitScore, "leaderboard", score);
      BannerStep(4);
      MenuAdStep(4);
      Invoke("CheckAndDisplayLCpopUp", kFollowUpWait, [this] { CheckAndDisplayLCpopUp(); });
      break;
    case PageType::LFPage:
      BannerStep(5);
      MenuAdStep(5);
      Invoke("CheckAndDisplayLFpopUp", kFollowUpWait, [this] { CheckAndDisplayLFpopUp(); });
      break;
    case PageType::PreLF:
      hideBannerAd();
      break;
    case PageType::Pause:
      // Both pause steps run directly instead of through Invoke, so neither has to wait for a
      // timer.
      if (AdIn(6)) ShowAd();
      if (BannerIn(6))
        ShowBannerAd();
      else
        hideBannerAd();
      break;
  }
  CallHook(services.analyticsEvent, "analytics", page, lvlNo, score);
}

void AdManager::RequestAd() {
  if (IsAdsOn == 0 || noAds || !isWifi_OR_Data_Availble()) return;
  // Drops a load still pending from an earlier page, so the wait is worked out afresh from the
  // present time.
  CancelInvoke("RequestAdWithDelay");
  float next = LastAdShownTime + static_cast<float>(AdDelay);
  float now = Time::time();
  if (now < next)
    Invoke("RequestAdWithDelay", (next - now) * 0.5f, [this] { RequestAdWithDelay(); });
  else
    RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
  // Read when the load runs, not when it was scheduled, so a show in between shifts the load to
  // the next network.
  int i = AdIndexAtRAdsList;
  if (i < 0 || i >= static_cast<int>(RotationAdsList.size())) return;
  AdController* ads = Ads();
  if (!ads) return;
  switch (RotationAdsList[i]) {
    case AdController::kAdmob:
      ads->RequestAdmobInterstitial();
      break;
    case AdController::kIronSource:
      ads->LoadIronSourceInterstitial();
      break;
    default:
      break;  // network C loads by itself
  }
}

void AdManager::ShowAd() {
  if (IsAdsOn == 0 || noAds) return;
  int i = AdIndexAtRAdsList;
  if (i < 0 || RotationAdsList.empty() || i >= static_cast<int>(RotationAdsList.size())) return;
  float now = Time::time();
  // A call inside the gap returns before the bookkeeping below, so it neither restarts the gap nor
  // spends a turn.
  if (now < LastAdShownTime + static_cast<float>(AdDelay)) return;
  if (AdController* ads = Ads()) {
    switch (RotationAdsList[i]) {
      case AdController::kIronSource:
        ads->ShowIronSourceInterstitial();
        break;
      case AdController::kAdmob:
        ads->ShowAdmobInterstitial();
        break;
      case AdController::kUnity:
        ads->ShowUnityAd();
        break;
      default:
        break;
    }
  }
  // The turn is used up whether or not an ad appeared.
  LastAdShownTime = now;
  setNextInterstitialAdIndex();
}

void AdManager::ShowBannerAd() {
  if (IsAdsOn == 0 || noAds) return;
  AdController* ads = Ads();
  // Cleared before the rotation is consulted, so the flag stays set only when this turn belongs to
  // network C.
  if (ads) ads->IsShowUnityBannerAd = false;
  int i = AdIndexAtRBannerAdsList;
  if (i < 0 || RotationBannerAdsList.empty() || i >= static_cast<int>(RotationBannerAdsList.size())) return;
  if (ads) {
    switch (RotationBannerAdsList[i]) {
      case AdController::kAdmob:
        ads->RequestAdmobBannerAd();
        break;
      case AdController::kUnity:
        ads->IsShowUnityBannerAd = true;
        ads->ShowUnityBannerAd();
        break;
      default:
        break;  // network B has no banner
    }
  }
  setNextBannerAdIndex();
}

void AdManager::hideBannerAd() {
  if (AdController* ads = Ads()) ads->HideAllBannerAds();
}

// Covers the networks of the whole rotation, not just the one at the index, since a show may fall
// back to another. The interstitial switches IsAdsOn and noAds are not consulted.
void AdManager::RequestRewardVideo() {
  AdController* ads = Ads();
  if (!ads) return;
  for (int code : RotationVideoAdsList)
    if (code == AdController::kAdmob) ads->RequestAdmobRewardBasedVideo();
  if (Contains(RotationVideoAdsList, AdController::kUnity)) ads->IsEnableUnityReward = true;
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  // Must come before the fields are written: the default handler reads the recorded coins and type
  // when the running video ends.
  if (AdController* ads = Ads(); ads && ads->videoOnScreen()) return;
  VideoRewardCoins = coins;
  VideoRewardType = type;
  // A callback left from a request that found no video must not take this video's outcome.
  RewardSuccessEvent = nullptr;
  ShowVideoAtPosition();
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback callback) {
  // Replacing the callback of the video on screen would leave its asker without an answer.
  if (AdController* ads = Ads(); ads && ads->videoOnScreen()) {
    Log::Debug("a rewarded video is already showing");
    return;
  }
  RewardSuccessEvent = std::move(callback);
  ShowVideoAtPosition();
}

void AdManager::ShowVideoAtPosition() {
  AdController* ads = Ads();
  int i = AdIndexAtVideoRAdsList;
  // A tap on a video button always answers: with no network to ask the player hears so.
  if (!ads || i < 0 || i >= static_cast<int>(RotationVideoAdsList.size())) {
    ShowToast(AdController::kVideoNotAvailable);
    return;
  }
  switch (RotationVideoAdsList[i]) {
    case AdController::kIronSource:
      ads->ShowIronSourceRewardVideo();
      break;
    case AdController::kAdmob:
      ads->ShowAdmobRewardBasedVideo();
      break;
    case AdController::kUnity:
      ads->ShowUnityRewardedVideoAd();
      break;
    default:
      ShowToast(AdController::kVideoNotAvailable);
      break;
  }
  // Each request moves the rotation on, whether or not a video appeared: with {1, 2, 3} successive
  // requests ask 1, 2, 3 and then 1 again. An unknown code shows the toast and also passes its
  // turn.
  setNextVideoAdIndex();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (RewardSuccessEvent) {
    // Taken before the call, so a callback that asks for another video keeps that one's.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
    // the test above could find a stale callback next time.
    RewardSuccessEvent = nullptr;
    // The callback belongs to other code, so its exceptions are logged here and do not travel back
    // into the ad event that reported the end.
    try {
      callback(isRewarded);
    } catch (const std::exception& e) {
      Log::Error(std::string("app: a rewarded-video callback failed: ") + e.what());
    } catch (...) {
      Log::Error("app: a rewarded-video callback failed");
    }
    return;
  }
  if (CallbacksController* cc = CallbacksController::instance.get()) cc->VideoRewardCallback(isRewarded);
}

void AdManager::SetInitialAdIndex(bool IsGotXmlData) {
  // Starting from -1 lets the three calls below land on entry 0. Call this again after the lists
  // change, as the enable flags are derived from them.
  AdIndexAtRAdsList = AdIndexAtVideoRAdsList = AdIndexAtRBannerAdsList = -1;
  setNextInterstitialAdIndex();
  setNextVideoAdIndex();
  setNextBannerAdIndex();
  if (AdController* ads = Ads()) {
    ads->IsEnableUnityBannerAd = Contains(RotationBannerAdsList, AdController::kUnity);
    ads->IsEnableUnityInterstital = Contains(RotationAdsList, AdController::kUnity);
    ads->IsEnableUnityReward = Contains(RotationVideoAdsList, AdController::kUnity);
    // Initialises network C only once the configuration has been read and only if its
    // interstitials or videos are in rotation; a banner entry alone does not trigger it.
    if (IsGotXmlData && (ads->IsEnableUnityInterstital || ads->IsEnableUnityReward)) ads->InitUnityAds();
  }
  Log::SetDebugEnabled(EnableDebugs);
}

namespace {
// With three entries the index runs -1, 0, 1, 2, 0. An empty list leaves it at 0, which callers
// reject by comparing with the size, and an index beyond a shortened list returns to 0.
void Advance(int& index, size_t size) {
  index += 1;
  if (index >= static_cast<int>(size)) index = 0;
}
}  // namespace

void AdManager::setNextInterstitialAdIndex() { Advance(AdIndexAtRAdsList, RotationAdsList.size()); }
void AdManager::setNextVideoAdIndex() { Advance(AdIndexAtVideoRAdsList, RotationVideoAdsList.size()); }
void AdManager::setNextBannerAdIndex() { Advance(AdIndexAtRBannerAdsList, RotationBannerAdsList.size()); }

void AdManager::CheckAndDisplayPopUp(int LvlNo) {
  if (!isWifi_OR_Data_Availble()) return;
  // The rated flag is a string, and an absent key counts as "false", so a player who has never
  // rated is asked.
  if (Contains(RatingPopInLevels, LvlNo) && PlayerPrefs::GetString(kIsRated, "false") == "false")
    Invoke("ShowRatePopUp", PopUpDelayTime, [this] { ShowRatePopUp(); });
}

void AdManager::CheckAndDisplayLCpopUp() {
  if (!isWifi_OR_Data_Availble()) return;
  // The gift box takes precedence: a level in both lists opens only that. The level is
  // CurrentLvlNo at the moment the timer fires.
  if (Contains(GiftPopInLevels, CurrentLvlNo)) {
    CallHook(popUps.openGiftBox, "gift box");
    return;
  }
  if (Contains(WatchToUnlockPopList_LC, CurrentLvlNo) && PlayerPrefs::GetInt(kUpgradeSingleItemWatch, 0) == 0)
    CallHook(popUps.openWatchToUnlock, "watch-to-unlock pop-up");
}

void AdManager::CheckAndDisplayLFpopUp() {
  if (!isWifi_OR_Data_Availble()) return;
  if (Contains(WatchToUnlockPopList_LF, CurrentLvlNo)) CallHook(popUps.openWatchToUnlock, "watch-to-unlock pop-up");
}

void AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  StartCoroutine(AddCoinsRoutine(waitTime, coins, TypeofDesc));
}

Routine AdManager::AddCoinsRoutine(float waitTime, int coins, RewardDescType desc) {
  co_await WaitForSeconds(waitTime);
  // Looked up after the wait, so the coins go to the controller that exists at payment time; with
  // none, the amount is only logged.
  if (CallbacksController* cc = CallbacksController::instance.get())
    cc->AddCoins(coins, static_cast<int>(desc), static_cast<int>(RewardType::Coins));
  else
    Log::Debug("app: no coin helper; " + std::to_string(coins) + " coins not paid");
}

void AdManager::LogMissing(const char* what) { Log::Debug(std::string("app: no ") + what + " in this build"); }
