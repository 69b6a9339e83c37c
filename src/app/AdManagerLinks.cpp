// The app manager's ways out of the game: rating, sharing, the maker's pages and the
// policy pages, and the leaderboard and achievement screens. Links go through the
// engine's link opener, which refuses anything but plain web and store addresses.
#include "app/AdManager.h"
#include "base/AppSettings.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;

namespace {
// The phone's share plug-in: its static methods "FBShare" (the link) and "shareIt".
constexpr const char* kSharePlugin = "com.vorel.webviewhandler.WebViewActivity";
constexpr float kRewardDelay = 2.0f;

void Open(const std::string& url) { Application::OpenURL(url); }
}  // namespace

void AdManager::ShowRatePopUp() { CallHook(popUps.openRatePopUp, "rate pop-up"); }
void AdManager::ShowSharePopUp() { CallHook(popUps.openSharePopUp, "share pop-up"); }

void AdManager::OpenStorePage() { Open("market://details?id=" + AppSettings::Get().packageIdentifier); }

bool AdManager::FacebookShare(int rewardCoins) {
  if (ShareUrl.empty()) {
    ShowToast("Nothing to share at the moment");
    return false;
  }
  PluginResult r = Engine::Current().platform().plugins().CallStatic(kSharePlugin, "FBShare", {ShareUrl});
  if (!r.ok) {
    // The share did not happen: no coins, and the player hears why.
    ShowToast("Sharing is not available on this device");
    return false;
  }
  if (rewardCoins > 0) AddCoinsWithDelay(kRewardDelay, rewardCoins, RewardDescType::Sharing);
  return true;
}

void AdManager::ShareIT() {
  PluginResult r = Engine::Current().platform().plugins().CallStatic(
      kSharePlugin, "shareIt", {std::to_string(static_cast<int>(RewardDescType::Sharing))});
  if (!r.ok) ShowToast("Sharing is not available on this device");
}

void AdManager::FollowPage(const std::string& url, const char* usedKey, int rewardCoins) {
  Open(url);
  // The page's flag and its coins do not wait on the browser: opening reports nothing back.
  PlayerPrefs::SetString(usedKey, "true");
  if (rewardCoins > 0) AddCoinsWithDelay(kRewardDelay, rewardCoins, RewardDescType::Sharing);
}

void AdManager::FBLike(int rewardCoins) { FollowPage(AppSettings::Get().facebookPageUrl, "FacebookUsed", rewardCoins); }
void AdManager::YoutubeSubscribe(int rewardCoins) {
  FollowPage(AppSettings::Get().youtubeChannelUrl, "YoutubeUsed", rewardCoins);
}
void AdManager::TwitterFollow(int rewardCoins) {
  FollowPage(AppSettings::Get().twitterPageUrl, "TwitterUsed", rewardCoins);
}
void AdManager::InstagramFollow(int rewardCoins) {
  FollowPage(AppSettings::Get().instagramPageUrl, "InstagramUsed", rewardCoins);
}

void AdManager::ShowMoreGames() { Open(AppSettings::Get().developerPageUrl); }
void AdManager::Privacypolicybuttonfunction() { Open(AppSettings::Get().welcomePrivacyPolicyUrl); }
void AdManager::Termsofserviceuttonfunction() { Open(AppSettings::Get().termsOfServiceUrl); }

void AdManager::ShowLeaderBoards() { CallHook(services.showLeaderBoards, "leaderboard"); }
void AdManager::ShowAchievements() { CallHook(services.showAchievements, "achievements"); }
void AdManager::UnlockAchievements(int LvlNo) { CallHook(services.unlockAchievements, "achievements", LvlNo); }
void AdManager::SubmitScore(int score) { CallHook(services.submitScore, "leaderboard", score); }

void AdManager::ShowSocialBtns() { CallHook(popUps.openSocialButtons, "social buttons"); }
void AdManager::HideSocialBtns() { CallHook(popUps.closeSocialButtons, "social buttons"); }
