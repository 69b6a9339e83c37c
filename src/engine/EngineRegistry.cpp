/*
 * Runs the registration functions of six engine modules one after another, at most once: a static
 * flag, set before the first of them, makes later calls return at once.
 */
#include "engine/EngineRegistry.h"

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/particles/Register.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/ui/Register.h"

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
