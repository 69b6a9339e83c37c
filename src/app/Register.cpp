#include "app/AdController.h"
#include "app/AdManager.h"
#include "app/AppSettings.h"
#include "app/BootstrapLoader.h"
#include "app/GameRegistry.h"
#include "app/MenuAdPage.h"
#include "app/OtherGameController.h"
#include "app/PersistAcrossScenes.h"
#include "app/Toast.h"
#include "app/WelcomePageHandler.h"
#include "engine/core/Reflect.h"

using engine::ComponentRegistry;

void RegisterAppComponents() {
  ComponentRegistry::Add<AdManager>("AdManager");
  ComponentRegistry::Add<AdController>("AdController");
  ComponentRegistry::Add<BootstrapLoader>("BootstrapLoader");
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
  AppSettings::ResetStatics();
  MenuAdPage::ResetStatics();
}
