#include "app/GameRegistry.h"
#include "engine/core/Reflect.h"
#include "game/mechanisms/PinPuller.h"
#include "game/mechanisms/PinPullerBase.h"

using engine::ComponentRegistry;

void RegisterMechanismsComponents() {
  ComponentRegistry::Add<PinPuller>("PinPuller");
  ComponentRegistry::Add<PinPullerBase>("PinPullerBase");
}

void ResetMechanismsStatics() {}
