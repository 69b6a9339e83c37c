// The fish the player protects: enemies and bombs that touch it lose the level, gas hits
// wear it down, and a winning level makes it semi-transparent with a second collider on.
// Its moods come from the level controller.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

class Fish : public engine::Component {
 public:
  // Every sprite renderer of the fish and its descendants, gathered when it is switched on.
  std::vector<engine::Ref<engine::SpriteRenderer>> bodies;
  // Off during play, on once the level is won.
  engine::Ref<engine::Collider2D> secondaryCollider;
  bool burnStarted = false;
  engine::Color burnClr{1, 0, 0, 1};
  int hits = 0;

  // Gas hits that kill the fish.
  static constexpr int kDeadlyGasHits = 5;

  Fish() = default;
  // Copies carry the designer's values; hits, burning and the renderer list start fresh.
  Fish(const Fish& o) : Component(o), secondaryCollider(o.secondaryCollider), burnClr(o.burnClr) {}

  void OnEnable() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnParticleCollision(engine::GameObject* other) override;

  void AlphaFish(float val);
  void EnableSecondCollider();
  void Burn();

  static void Reflect(engine::Fields<Fish>& f);
};
