// The base folder's component type (the wallet) and statics.
#pragma once

// Registers this folder's component types by the names scene files use.
void RegisterBaseComponents();
// Puts this folder's statics back to their values at process start.
void ResetBaseStatics();
