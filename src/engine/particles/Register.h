// The particles module's component types.
#pragma once

namespace engine {

// Registers this module's particle components by the names scene files use.
void RegisterParticleComponents();

}  // namespace engine
