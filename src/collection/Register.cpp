/*
 * Makes the fish page, the watch-to-unlock offer and the bowl decorations known by name, and
 * resets the statics of the first two; BowlDecorations declares none.
 */
#include "collection/Register.h"

#include "collection/BowlDecorations.h"
#include "collection/UpgradeHandler.h"
#include "collection/WatchToUnlockPopUp.h"
#include "engine/core/Reflect.h"

void RegisterCollectionComponents() {
  engine::ComponentRegistry::Add<BaseGame::UpgradeHandler>("UpgradeHandler");
  engine::ComponentRegistry::Add<WatchToUnlockPopUp>("WatchToUnlockPopUp");
  engine::ComponentRegistry::Add<BowlDecorations>("BowlDecorations");
}

void ResetCollectionStatics() {
  BaseGame::UpgradeHandler::ResetStatics();
  WatchToUnlockPopUp::ResetStatics();
}
