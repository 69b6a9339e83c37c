// A stone the player sets rolling: it shatters glass and breaks a second later, shatters
// glass set in wood and stays, and is knocked along when a pin hits it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class ParticleSystem;
class Collider2D;
}  // namespace engine

class Stone : public engine::Component {
 public:
  float velocityOnHit = 2;  // speed along its own right direction when a pin hits it
  // Its breaking particles, found among its children when it starts.
  engine::Ref<engine::ParticleSystem> particles;

  // Seconds before the stone goes that its particles start.
  static constexpr float kParticleLead = 0.25f;
  // How long the particles stay once the stone has gone.
  static constexpr float kParticleStay = 1.5f;
  // How long shattered glass lingers, invisible and without its collider.
  static constexpr float kGlassLinger = 2;

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;

  // Breaks the stone `time` seconds from now, or sooner when an earlier blow is due first:
  // of several blows, the one due first breaks it.
  engine::Routine DestroyMe(float time);
  // The same, for scene-wired calls.
  void Break(float time);
  bool breaking() const { return *breaking_; }

  // Plays the glass's particles and leaves it without looks or the collider that was hit.
  static void Shatter(engine::GameObject* glass, engine::Collider2D* hit);

  static void Reflect(engine::Fields<Stone>& f) { f("velocityOnHit", &Stone::velocityOnHit); }
  static void Actions(engine::Actions<Stone>& a) { a("DestroyMe", &Stone::Break); }

 private:
  engine::Transient<bool> breaking_;
  engine::Transient<float> breakAt_;  // game time the break due first is due
};
