#include "app/GameRegistry.h"
#include "engine/core/Reflect.h"

void RegisterRewardsComponents() {}

void ResetRewardsStatics() {}
