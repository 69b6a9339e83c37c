/*
 * Reports the Menu page with the current level on Start, if an AdManagerLink exists.
 */
#include "ui/MenuReport.h"

#include "base/AdManagerLink.h"
#include "game/levels/LevelSelectionHandler.h"

void MenuReport::Start() {
  if (AdManagerLink* am = AdManagerLink::Get())
    am->RunActions(AdManagerLink::PageType::Menu, BaseGame::LevelSelectionHandler::currentLevel, 0);
}
