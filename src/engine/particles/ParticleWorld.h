// Every particle system that is switched on, updated once per frame after late update.
//
// An update moves each system (emission, ageing, gravity, collisions), then delivers
// OnParticleCollision: for each system in the order they were switched on, and for each
// object its particles hit (first hit first), once to the hit object's components with the
// system's object, and once to the system object's components with the hit object. Only
// active, enabled components hear it; handlers may destroy or switch off anything.
#pragma once

#include <vector>

#include "engine/core/CurrentInstance.h"

namespace engine {

class ParticleSystem;

class ParticleWorld : public CurrentInstance<ParticleWorld> {
 public:
  void Update(float dt);
  // Systems that are switched on, in the order they were switched on (for drawing).
  const std::vector<ParticleSystem*>& systems() const { return systems_; }

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem* s);
  void Remove(ParticleSystem* s);
  std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
