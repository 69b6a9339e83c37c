/*
 * Ties each component class of this folder to a string name in the registry and puts the folder's
 * shared static state back to its defaults. A new component needs its own Add line, and a
 * ResetStatics call as well if it keeps statics.
 */
#include "game/levels/Register.h"

#include "engine/core/Reflect.h"
#include "game/levels/GameManager.h"
#include "game/levels/HelpHandler.h"
#include "game/levels/LaunchLoading.h"
#include "game/levels/LevelSelectionHandler.h"
#include "game/levels/SetLevel.h"
#include "game/levels/Timer.h"

using engine::ComponentRegistry;

void RegisterLevelsComponents() {
  ComponentRegistry::Add<BaseGame::GameManager>("GameManager");
  ComponentRegistry::Add<HelpHandler>("HelpHandler");
  ComponentRegistry::Add<BaseGame::Timer>("Timer");
  ComponentRegistry::Add<BaseGame::LevelSelectionHandler>("LevelSelectionHandler");
  ComponentRegistry::Add<LaunchLoading>("LaunchLoading");
  ComponentRegistry::Add<SetLevel>("SetLevel");
}

void ResetLevelsStatics() {
  BaseGame::GameManager::ResetStatics();
  BaseGame::LevelSelectionHandler::ResetStatics();
  BaseGame::Timer::ResetStatics();
  HelpHandler::ResetStatics();
}
