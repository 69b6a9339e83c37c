// The physics module's component types.
#pragma once

namespace engine {

// Registers this module's body and collider components by the names scene files use.
void RegisterPhysicsComponents();

}  // namespace engine
