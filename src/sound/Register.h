// The sound player's component type and statics.
#pragma once

// Registers this folder's component types by the names scene files use.
void RegisterSoundComponents();
// Puts this folder's statics back to their values at process start.
void ResetSoundStatics();
