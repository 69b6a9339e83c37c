#include "app/Register.h"

#include "app/AdManager.h"
#include "app/BootstrapLoader.h"
#include "engine/core/Reflect.h"

using engine::ComponentRegistry;

void RegisterAppComponents() {
  // The folders below reach the app manager through its link.
  AdManagerLink::find = []() -> AdManagerLink* { return AdManager::instance.get(); };
  ComponentRegistry::Add<AdManager>("AdManager");
  ComponentRegistry::Add<BootstrapLoader>("BootstrapLoader");
}

void ResetAppStatics() { AdManager::ResetStatics(); }
