#include "app/Register.h"

#include "app/AdController.h"
#include "app/AdManager.h"
#include "app/MenuAdPage.h"
#include "app/OtherGameController.h"
#include "app/PersistAcrossScenes.h"
#include "app/Toast.h"
#include "app/WelcomePageHandler.h"
#include "engine/core/Reflect.h"

using engine::ComponentRegistry;

void RegisterAppComponents() {
  // The folders below reach the app manager through its link.
  AdManagerLink::find = []() -> AdManagerLink* { return AdManager::instance.get(); };
  ComponentRegistry::Add<AdManager>("AdManager");
  ComponentRegistry::Add<AdController>("AdController");
  ComponentRegistry::Add<MenuAdPage>("MenuAdPage");
  ComponentRegistry::Add<OtherGameController>("OtherGameController");
  ComponentRegistry::Add<PersistAcrossScenes>("PersistAcrossScenes");
  ComponentRegistry::Add<Toast>("Toast");
  ComponentRegistry::Add<WelcomePageHandler>("WelcomePageHandler");
}

void ResetAppStatics() {
  AdManager::ResetStatics();
  AdController::ResetStatics();
  WelcomePageHandler::ResetStatics();
  MenuAdPage::ResetStatics();
}
