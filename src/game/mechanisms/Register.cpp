#include "app/GameRegistry.h"
#include "engine/core/Reflect.h"

void RegisterMechanismsComponents() {}

void ResetMechanismsStatics() {}
