#include "collection/Register.h"

#include "collection/UpgradeHandler.h"
#include "collection/WatchToUnlockPopUp.h"
#include "engine/core/Reflect.h"

void RegisterCollectionComponents() {
  engine::ComponentRegistry::Add<BaseGame::UpgradeHandler>("UpgradeHandler");
  engine::ComponentRegistry::Add<WatchToUnlockPopUp>("WatchToUnlockPopUp");
}

void ResetCollectionStatics() {
  BaseGame::UpgradeHandler::ResetStatics();
  WatchToUnlockPopUp::ResetStatics();
}
