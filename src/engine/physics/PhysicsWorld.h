// The 2D physics world.
#pragma once

namespace engine {

class PhysicsWorld {
 public:
  void Step(float dt) { (void)dt; }
};

}  // namespace engine
