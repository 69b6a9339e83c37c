#include "app/AdManager.h"

#include "base/AppSettings.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "rewards/CallbacksController.h"

using namespace engine;

namespace {

const char* kRewardedUnit = "rewarded-video";

AdNetworkA::Ad* RewardedVideo() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &e->platform().adNetworkA().rewardedVideo() : nullptr;
}

}  // namespace

void AdManager::Start() {
  AdNetworkA::Ad* video = RewardedVideo();
  if (!video) return;
  Engine::Current().platform().adNetworkA().Initialize(AppSettings::Get().packageIdentifier);
  Ref<AdManager> self(this);
  auto& ev = video->events;
  auto notRewarded = [self] {
    if (AdManager* m = self.get()) m->IsVideoRewarded = false;
  };
  Tokens& t = *tokens_;
  t.opening = ev.opening.Add(notRewarded);
  t.started = ev.started.Add(notRewarded);
  t.rewarded = ev.rewarded.Add([self](const AdReward&) {
    if (AdManager* m = self.get()) m->IsVideoRewarded = true;
  });
  t.closed = ev.closed.Add([self] {
    if (AdManager* m = self.get()) m->OnVideoClosed();
  });
  t.failedToLoad = ev.failedToLoad.Add([](const std::string& why) { Log::Debug("rewarded video not loaded: " + why); });
  video->Load(kRewardedUnit);
}

void AdManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
  Tokens& t = *tokens_;
  if (AdNetworkA::Ad* video = RewardedVideo(); video && t.closed) {
    auto& ev = video->events;
    ev.opening.Remove(t.opening);
    ev.started.Remove(t.started);
    ev.rewarded.Remove(t.rewarded);
    ev.closed.Remove(t.closed);
    ev.failedToLoad.Remove(t.failedToLoad);
  }
  t = {};
}

void AdManager::RunActions(PageType page, int lvlNo, int score) {
  CurrentPageType = page;
  CurrentLvlNo = lvlNo;
  Log::Debug("page report " + std::to_string(static_cast<int>(page)) + " level " + std::to_string(lvlNo) + " score " +
             std::to_string(score));
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback callback) {
  // Replacing the callback of the video on screen would leave its asker without an answer.
  if (IsRewardVideoRequested) {
    Log::Debug("a rewarded video is already showing");
    return;
  }
  RewardSuccessEvent = std::move(callback);
  ShowLoadedVideo();
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  if (IsRewardVideoRequested) {
    Log::Debug("a rewarded video is already showing");
    return;
  }
  VideoRewardCoins = coins;
  VideoRewardType = type;
  // A callback left from a request that found no video must not take this video's outcome.
  RewardSuccessEvent = nullptr;
  ShowLoadedVideo();
}

void AdManager::ShowLoadedVideo() {
  AdNetworkA::Ad* video = RewardedVideo();
  if (video && video->IsLoaded()) {
    video->Show();
    // A network that could not put the video up keeps it loaded and sends nothing.
    if (!video->IsLoaded()) {
      IsRewardVideoRequested = true;
      IsVideoRewarded = false;
      return;
    }
  }
  ShowToast("Video not available at the moment");
  if (video) video->Load(kRewardedUnit);  // for the next try
}

void AdManager::OnVideoClosed() {
  // Only the video this manager put up ends once; a stray close reports nothing.
  if (!IsRewardVideoRequested) return;
  IsRewardVideoRequested = false;
  bool rewarded = IsVideoRewarded;
  IsVideoRewarded = false;
  if (AdNetworkA::Ad* video = RewardedVideo()) video->Load(kRewardedUnit);
  VideoWatchedSuccessfully(rewarded);
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (RewardSuccessEvent) {
    // Taken before the call, so a callback that asks for another video keeps that one's.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
    return;
  }
  if (CallbacksController* cc = CallbacksController::instance.get()) cc->VideoRewardCallback(isRewarded);
}

void AdManager::ShowToast(const std::string& msg) { Log::Debug("toast: " + msg); }

bool AdManager::isWifi_OR_Data_Availble() const {
  return Net::internetReachability() != NetworkReachability::NotReachable;
}

void AdManager::PrivayPolicyClick() { Application::OpenURL(AppSettings::Get().privacyPolicyUrl); }
