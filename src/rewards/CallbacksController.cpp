#include "rewards/CallbacksController.h"

#include "base/StoreManager.h"

using namespace engine;

void CallbacksController::AddCoins(int coins) { StoreManager::AddCoins(coins, true); }

void CallbacksController::AddCoins(int coins, int, int) { AddCoins(coins); }

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  AdManagerLink* am = AdManagerLink::Get();
  if (!isRewarded || !am) return;
  VideoRewardCallback(isRewarded, am->recordedRewardType(), am->recordedRewardCoins());
}

void CallbacksController::VideoRewardCallback(bool isRewarded, AdManagerLink::RewardType type, int coins) {
  if (!isRewarded) return;
  // DoubleCoins and Resume are paid by whoever asked for them; nothing else pays here.
  if (type == AdManagerLink::RewardType::Coins) AddCoins(coins);
}
