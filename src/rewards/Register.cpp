#include "rewards/Register.h"

#include "engine/core/Reflect.h"
#include "rewards/CallbacksController.h"
#include "rewards/CoinsAddedPopUp.h"

using engine::ComponentRegistry;

void RegisterRewardsComponents() {
  ComponentRegistry::Add<CallbacksController>("CallbacksController");
  ComponentRegistry::Add<CoinsAddedPopUp>("CoinsAddedPopUp");
}

void ResetRewardsStatics() {
  CallbacksController::ResetStatics();
  CoinsAddedPopUp::ResetStatics();
}
