#include "rewards/CallbacksController.h"

#include "rewards/StoreManager.h"

using namespace engine;

void CallbacksController::AddCoins(int coins) { StoreManager::AddCoins(coins, true); }

void CallbacksController::AddCoins(int coins, int, int) { AddCoins(coins); }

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  AdManager* am = AdManager::instance.get();
  if (!isRewarded || !am) return;
  VideoRewardCallback(isRewarded, am->VideoRewardType, am->VideoRewardCoins);
}

void CallbacksController::VideoRewardCallback(bool isRewarded, AdManager::RewardType type, int coins) {
  if (!isRewarded) return;
  // DoubleCoins and Resume are paid by whoever asked for them; nothing else pays here.
  if (type == AdManager::RewardType::Coins) AddCoins(coins);
}
