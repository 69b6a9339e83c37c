/*
 * Ties the reward components to their scene names and clears the static instance each of them
 * keeps. A new component here needs a line in both functions if it has such a static, or a stale
 * reference could outlive a reset.
 */
#include "rewards/Register.h"

#include "engine/core/Reflect.h"
#include "rewards/CallbacksController.h"
#include "rewards/CoinsAddedPopUp.h"
#include "rewards/DailyGiftPage.h"
#include "rewards/GiftBoxPopUp.h"
#include "rewards/WelcomeGiftPage.h"

using engine::ComponentRegistry;

void RegisterRewardsComponents() {
  ComponentRegistry::Add<CallbacksController>("CallbacksController");
  ComponentRegistry::Add<CoinsAddedPopUp>("CoinsAddedPopUp");
  ComponentRegistry::Add<DailyGiftPage>("DailyGiftPage");
  ComponentRegistry::Add<WelcomeGiftPage>("WelcomeGiftPage");
  ComponentRegistry::Add<GiftBoxPopUp>("GiftBoxPopUp");
}

void ResetRewardsStatics() {
  CallbacksController::ResetStatics();
  CoinsAddedPopUp::ResetStatics();
  DailyGiftPage::ResetStatics();
  WelcomeGiftPage::ResetStatics();
  GiftBoxPopUp::ResetStatics();
}
