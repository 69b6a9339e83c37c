// The render module's component types.
#pragma once

namespace engine {

// Registers this module's camera and renderer components by the names scene files use.
void RegisterRenderComponents();

}  // namespace engine
