#include "rewards/Register.h"

#include "base/StoreManager.h"
#include "engine/core/Reflect.h"
#include "rewards/CallbacksController.h"
#include "rewards/CoinsAddedPopUp.h"

using engine::ComponentRegistry;

void RegisterRewardsComponents() {
  ComponentRegistry::Add<StoreManager>("StoreManager");
  ComponentRegistry::Add<CallbacksController>("CallbacksController");
  ComponentRegistry::Add<CoinsAddedPopUp>("CoinsAddedPopUp");
}

void ResetRewardsStatics() {
  StoreManager::ResetStatics();
  CallbacksController::ResetStatics();
  CoinsAddedPopUp::ResetStatics();
}
