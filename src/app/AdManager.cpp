#include "app/AdManager.h"

#include "engine/core/Log.h"
#include "engine/net/NetSystem.h"

using namespace engine;

void AdManager::RunActions(PageType page, int lvlNo, int score) {
  CurrentPageType = page;
  CurrentLvlNo = lvlNo;
  Log::Debug("page report " + std::to_string(static_cast<int>(page)) + " level " + std::to_string(lvlNo) +
             " score " + std::to_string(score));
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback callback) { RewardSuccessEvent = std::move(callback); }

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (!RewardSuccessEvent) return;
  // Cleared after the call, so a callback asking for another video loses that one too.
  RewardSuccessEvent(isRewarded);
  RewardSuccessEvent = nullptr;
}

void AdManager::ShowToast(const std::string& msg) { Log::Debug("toast: " + msg); }

bool AdManager::isWifi_OR_Data_Availble() const {
  return Net::internetReachability() != NetworkReachability::NotReachable;
}
