#include "collection/Register.h"

#include "collection/UpgradeHandler.h"
#include "engine/core/Reflect.h"

void RegisterCollectionComponents() { engine::ComponentRegistry::Add<BaseGame::UpgradeHandler>("UpgradeHandler"); }

void ResetCollectionStatics() { BaseGame::UpgradeHandler::ResetStatics(); }
