/*
 * Passes the menu's opening to the app manager's service hooks, sign-in first, and skips a hook
 * that is not set.
 */
#include "services/MenuReport.h"

#include "app/AdManager.h"
#include "game/levels/LevelSelectionHandler.h"

void MenuReport::Start() {
  AdManager::ServiceHooks& services = AdManager::services;
  if (services.checkAutoSignIn) services.checkAutoSignIn();
  if (services.analyticsEvent)
    services.analyticsEvent(AdManager::PageType::Menu, BaseGame::LevelSelectionHandler::currentLevel, 0);
}
