// Every particle system of the running scenes.
#pragma once

namespace engine {

class ParticleWorld {
 public:
  void Update(float dt) { (void)dt; }
};

}  // namespace engine
