// The coin helper pays a finished coin video on its own, and nothing else.
#include <gtest/gtest.h>

#include "base/StoreManager.h"
#include "engine/core/GameObject.h"
#include "rewards/CallbacksController.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

class CallbacksControllerTest : public testing_support::GameFixture {};

TEST_F(CallbacksControllerTest, OnlyAFinishedCoinVideoPaysOnItsOwn) {
  auto* cc = GameObject::Create("Callbacks")->AddComponent<CallbacksController>();
  EXPECT_EQ(CallbacksController::instance.get(), cc);
  cc->VideoRewardCallback(false, AdManagerLink::RewardType::Coins, 50);
  cc->VideoRewardCallback(true, AdManagerLink::RewardType::DoubleCoins, 50);
  cc->VideoRewardCallback(true, AdManagerLink::RewardType::Resume, 50);
  cc->VideoRewardCallback(true, AdManagerLink::RewardType::Gift, 50);
  cc->VideoRewardCallback(true);  // nothing recorded without an app manager
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  cc->VideoRewardCallback(true, AdManagerLink::RewardType::Coins, 50);
  cc->AddCoins(7, 2, 1);
  EXPECT_EQ(StoreManager::GetCoins(), 57);
}

}  // namespace
