/*
 * Registers the coin wallet's component and resets the wallet and the cached settings together.
 */
#include "base/Register.h"

#include "base/AppSettings.h"
#include "base/StoreManager.h"
#include "engine/core/Reflect.h"

using engine::ComponentRegistry;

void RegisterBaseComponents() { ComponentRegistry::Add<StoreManager>("StoreManager"); }

void ResetBaseStatics() {
  StoreManager::ResetStatics();
  AppSettings::ResetStatics();
}
