#include "app/AdManager.h"
#include "app/AppSettings.h"
#include "app/BootstrapLoader.h"
#include "app/Register.h"
#include "engine/core/Reflect.h"

using engine::ComponentRegistry;

void RegisterAppComponents() {
  ComponentRegistry::Add<AdManager>("AdManager");
  ComponentRegistry::Add<BootstrapLoader>("BootstrapLoader");
}

void ResetAppStatics() {
  AdManager::ResetStatics();
  AppSettings::ResetStatics();
}
