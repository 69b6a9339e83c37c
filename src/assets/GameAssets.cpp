#include "assets/GameAssets.h"

void RegisterGameAssets() {}
