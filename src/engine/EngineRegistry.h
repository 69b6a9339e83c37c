// Registers every engine component type by the name scene files use.
#pragma once

namespace engine {

void RegisterEngineComponents();

}  // namespace engine
