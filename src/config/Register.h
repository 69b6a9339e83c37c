// The remote configuration's component types and statics.
#pragma once

// Registers this folder's component types by the names scene files use.
void RegisterConfigComponents();
// Puts this folder's statics back to their values at process start.
void ResetConfigStatics();
