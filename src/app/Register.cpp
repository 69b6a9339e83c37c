#include "app/AdManager.h"
#include "app/AppSettings.h"
#include "app/BootstrapLoader.h"
#include "app/GameRegistry.h"
#include "app/MenuAdPage.h"
#include "app/OtherGameController.h"
#include "engine/core/Reflect.h"

using engine::ComponentRegistry;

void RegisterAppComponents() {
  ComponentRegistry::Add<AdManager>("AdManager");
  ComponentRegistry::Add<BootstrapLoader>("BootstrapLoader");
  ComponentRegistry::Add<MenuAdPage>("MenuAdPage");
  ComponentRegistry::Add<OtherGameController>("OtherGameController");
}

void ResetAppStatics() {
  AdManager::ResetStatics();
  AppSettings::ResetStatics();
  MenuAdPage::ResetStatics();
}
