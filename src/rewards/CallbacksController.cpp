#include "rewards/CallbacksController.h"

#include "engine/core/Log.h"
#include "rewards/StoreManager.h"

using namespace engine;

void CallbacksController::AddCoins(int coins) { StoreManager::AddCoins(coins, true); }

void CallbacksController::AddCoins(int coins, int, int) { AddCoins(coins); }

void CallbacksController::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded || !AdManager::instance) return;
  // The app manager does not record the kind and amount of a callback-less video yet, so
  // there is nothing to pay; the three-argument form pays once it does.
  Log::Debug("rewarded video without a recorded reward: nothing paid");
}

void CallbacksController::VideoRewardCallback(bool isRewarded, AdManager::RewardType type, int coins) {
  if (!isRewarded) return;
  // DoubleCoins and Resume are paid by whoever asked for them; nothing else pays here.
  if (type == AdManager::RewardType::Coins) AddCoins(coins);
}
