#include "app/GameRegistry.h"
#include "engine/core/Reflect.h"

void RegisterLiquidsComponents() {}

void ResetLiquidsStatics() {}
