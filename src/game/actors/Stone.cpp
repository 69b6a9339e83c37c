#include "game/actors/Stone.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
ParticleSystem* ParticlesBelow(GameObject* go) {
  for (auto& ch : go->children())
    if (auto* ps = ch->GetComponentInChildren<ParticleSystem>(true)) return ps;
  return nullptr;
}
}  // namespace

void Stone::Start() { particles = ParticlesBelow(gameObject()); }

void Stone::Shatter(GameObject* glass, Collider2D* hit) {
  if (ParticleSystem* ps = ParticlesBelow(glass)) ps->Play();
  if (auto* r = glass->GetComponent<SpriteRenderer>()) r->setEnabled(false);
  if (hit) hit->setEnabled(false);
  Destroy(glass, kGlassLinger);
}

void Stone::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  if (other->CompareTag("Glass")) {
    Shatter(other, c.collider);
    Break(1);
  }
  if (other->name().find("Glass wood") != std::string::npos) Shatter(other, c.collider);
  if (other->CompareTag("Pin"))
    if (auto* body = GetComponent<Rigidbody2D>()) body->setVelocity((transform()->right() * velocityOnHit).xy());
}

void Stone::Break(float time) { StartCoroutine(DestroyMe(time)); }

// Every blow starts its own break; the one due first takes the stone and a later one finds
// it gone. A break due later than one already coming steps aside at once, and one
// overtaken by an earlier blow steps aside before it plays the particles.
Routine Stone::DestroyMe(float time) {
  float due = Time::time() + time;
  if (*breaking_ && *breakAt_ <= due) co_return;
  breaking_ = true;
  breakAt_ = due;
  co_await WaitForSeconds(time > kParticleLead ? time - kParticleLead : 0);
  if (*breakAt_ < due) co_return;
  if (ParticleSystem* ps = particles.get()) {
    // Left with the stone's parent (the level), so they stay where the stone broke and go
    // when the level is switched off.
    ps->gameObject()->SetParent(gameObject()->parent(), true);
    ps->Play();
  }
  co_await WaitForSeconds(time > kParticleLead ? kParticleLead : time);
  if (ParticleSystem* ps = particles.get()) Destroy(ps->gameObject(), kParticleStay);
  Destroy(gameObject());
}
