#include "app/GameRegistry.h"
#include "engine/core/Reflect.h"

void RegisterActorsComponents() {}

void ResetActorsStatics() {}
