#include "engine/EngineRegistry.h"

namespace engine {

void RegisterParticleComponents() {}

}  // namespace engine
