#include "app/GameRegistry.h"
#include "collection/UpgradeHandler.h"
#include "engine/core/Reflect.h"

void RegisterCollectionComponents() {}

void ResetCollectionStatics() { BaseGame::UpgradeHandler::ResetStatics(); }
