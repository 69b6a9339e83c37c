/*
 * Adds two component types to the registry, each under a fixed scene-file name.
 */
#include "engine/anim/Register.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TweenAnimation.h"

namespace engine {

void RegisterAnimComponents() {
  ComponentRegistry::Add<Animator>("Animator");
  ComponentRegistry::Add<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
