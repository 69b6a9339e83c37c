/*
 * Makes ParticleSystem known to the component registry under its scene-file name.
 */
#include "engine/particles/Register.h"

#include "engine/particles/ParticleSystem.h"

namespace engine {

void RegisterParticleComponents() { ComponentRegistry::Add<ParticleSystem>("ParticleSystem"); }

}  // namespace engine
