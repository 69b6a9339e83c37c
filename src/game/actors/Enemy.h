// A level enemy: walks with its linked pin (a scene tween on its own transform that this
// plays and pauses), and is defeated by lava, thorns, bombs and poison gas. Touching the
// fish is the fish's business.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class PinPuller;

class Enemy : public engine::Component {
 public:
  engine::Ref<PinPuller> pinLinked;  // optional: the enemy moves only while this pin is on
  engine::Ref<engine::GameObject> normal;
  engine::Ref<engine::GameObject> sad;  // its sprite renderers are the ones that burn
  bool burnStarted = false;
  engine::Color burnClr{1, 0, 0, 1};
  int hits = 0;
  engine::Ref<engine::GameObject> gasObj;  // the last gas system that hit it
  bool normalHitEnabled = false;           // gas hits count plainly instead of per particle

  // Plain gas hits that defeat an enemy.
  static constexpr int kDeadlyHits = 3;
  // How near the contact a gas particle must be to count.
  static constexpr float kGasReach = 4;

  Enemy() = default;
  // Copies carry the designer's values; hits, burning and the gas start fresh.
  Enemy(const Enemy& o)
      : Component(o),
        pinLinked(o.pinLinked),
        normal(o.normal),
        sad(o.sad),
        burnClr(o.burnClr),
        normalHitEnabled(o.normalHitEnabled) {}

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnParticleCollision(engine::GameObject* other) override;

  // Sad look, no more movement, and the burn (once).
  void Defeat();
  void Burn();
  // Takes the gas that killed it away too.
  void DestroySelf();

  static void Reflect(engine::Fields<Enemy>& f);
  static void Actions(engine::Actions<Enemy>& a);

 private:
  // The steps a deadly gas hit shares in both counting modes.
  void GasKill();
};
