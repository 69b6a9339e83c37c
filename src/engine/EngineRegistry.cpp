#include "engine/EngineRegistry.h"

namespace engine {

void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterAnimComponents();
  RegisterPhysicsComponents();
  RegisterParticleComponents();
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterAudioComponents();
}

}  // namespace engine
