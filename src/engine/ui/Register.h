// The ui module's component types.
#pragma once

namespace engine {

// Registers this module's UI components by the names scene files use.
void RegisterUiComponents();

}  // namespace engine
