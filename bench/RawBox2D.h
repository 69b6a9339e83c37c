// Raw Box2D stepped the way our physics layer steps its world (substeps, then the speed cap),
// the baseline the drop benchmarks compare our whole frame against.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace bench_raw {

inline void Step(b2World& world, const engine::PhysicsSettings& settings, float dt) {
  int n = std::max(1, settings.substeps);
  for (int i = 0; i < n; ++i) {
    world.Step(dt / n, settings.velocityIterations,
               i == 0 ? settings.positionIterations : settings.laterPositionIterations);
    if (settings.maxSpeed <= 0) continue;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      b2Vec2 v = b->GetLinearVelocity();
      if (b->GetType() == b2_dynamicBody && v.LengthSquared() > settings.maxSpeed * settings.maxSpeed)
        b->SetLinearVelocity((settings.maxSpeed / v.Length()) * v);
    }
  }
  world.ClearForces();
}

}  // namespace bench_raw
