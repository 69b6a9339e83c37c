// The anim module's component types.
#pragma once

namespace engine {

// Registers this module's tween and animator components by the names scene files use.
void RegisterAnimComponents();

}  // namespace engine
