#include "engine/EngineRegistry.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void RegisterParticleComponents() { ComponentRegistry::Add<ParticleSystem>("ParticleSystem"); }

}  // namespace engine
