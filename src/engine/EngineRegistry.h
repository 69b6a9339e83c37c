// Registers every engine component type by the name scene files use.
#pragma once

namespace engine {

void RegisterEngineComponents();

// One per module, each in its module's Register.cpp.
void RegisterAnimComponents();
void RegisterPhysicsComponents();
void RegisterParticleComponents();
void RegisterRenderComponents();
void RegisterUiComponents();
void RegisterAudioComponents();

}  // namespace engine
