// The audio module's component types.
#pragma once

namespace engine {

// Registers this module's audio components by the names scene files use.
void RegisterAudioComponents();

}  // namespace engine
