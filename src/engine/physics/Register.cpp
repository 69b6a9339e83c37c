#include "engine/EngineRegistry.h"

namespace engine {

void RegisterPhysicsComponents() {}

}  // namespace engine
