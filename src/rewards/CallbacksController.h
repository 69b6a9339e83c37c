// Pays coins on behalf of other components, and pays out a rewarded video that was asked
// for without a callback of its own.
#pragma once

#include "base/AdManagerLink.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class CallbacksController : public engine::Component {
 public:
  static inline engine::Ref<CallbacksController> instance;
  static void ResetStatics() { instance.reset(); }

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }

  void AddCoins(int coins);
  // The two kinds are accepted and ignored.
  void AddCoins(int coins, int rewardDescType, int rewardType);
  // The end of a rewarded video that had no callback: pays the reward the app manager
  // recorded when it was asked for.
  void VideoRewardCallback(bool isRewarded);
  // The same, with the recorded reward given: only a finished `Coins` video pays `coins`.
  void VideoRewardCallback(bool isRewarded, AdManagerLink::RewardType type, int coins);
};
