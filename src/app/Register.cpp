#include "app/AdManager.h"
#include "app/AppSettings.h"
#include "app/GameRegistry.h"
#include "engine/core/Reflect.h"

using engine::ComponentRegistry;

void RegisterAppComponents() { ComponentRegistry::Add<AdManager>("AdManager"); }

void ResetAppStatics() {
  AdManager::ResetStatics();
  AppSettings::ResetStatics();
}
