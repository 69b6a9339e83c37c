/*
 * Moves an enemy while its linked pin allows it and handles its defeat by lava, thorns, bombs or
 * poison gas. All of these go through Defeat, which swaps the normal look for the sad one, stops
 * the movement and starts the burning colours. burnStarted is set only after Burn has had its
 * chance to run, and from then on blocks a second set of colour tweens.
 */
#include "game/actors/Enemy.h"

#include <vector>

#include "base/GameLayers.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/GameManager.h"
#include "game/liquids/GasPoison.h"
#include "game/mechanisms/PinPuller.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

// The member pointer lets callers name an effect without fetching the manager; with no manager,
// nothing is spawned.
void Effect(Ref<GameObject> GameManager::*which, Vector3 at) {
  if (GameManager* gm = GameManager::Instance.get()) GameManager::SpawnEffect(gm->*which, at);
}
}  // namespace

void Enemy::Start() {
  if (GameObject* n = normal.get()) n->SetActive(true);
  if (GameObject* s = sad.get()) s->SetActive(false);
}

// While the game is paused the movement is left as it is.
void Enemy::Update() {
  // Without a linked pin the tween is also left alone; otherwise it follows the pin's switch on
  // each update.
  if (GameManager::isPause) return;
  PinPuller* pin = pinLinked.get();
  if (!pin) return;
  if (pin->_switch)
    Tween::Play(gameObject());
  else
    Tween::Pause(gameObject());
}

void Enemy::Burn() {
  if (burnStarted) return;
  GameObject* s = sad.get();
  if (!s) return;
  std::vector<SpriteRenderer*> found;
  // Inactive renderers are included because GasKill burns while the sad figure may still be
  // hidden.
  s->GetComponentsInChildren<SpriteRenderer>(found, true);
  for (SpriteRenderer* r : found) Tween::ColorTo(r, burnClr, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
}

void Enemy::Defeat() {
  if (GameObject* n = normal.get()) n->SetActive(false);
  if (GameObject* s = sad.get()) s->SetActive(true);
  Tween::Kill(gameObject(), false);
  Burn();
}

// `at` is read before anything is destroyed. The checks are independent, so an object on the lava
// layer that is also tagged "Thorn" triggers both branches.
void Enemy::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  Vector3 at = other->transform()->position();
  if (other->layer() == GameLayers::lava) {
    Effect(&GameManager::lavaEffect, at);
    Defeat();
    Destroy(other);
    Destroy(gameObject(), 4);
    burnStarted = true;
  }
  if (other->CompareTag("Thorn")) {
    Effect(&GameManager::lavaEffect, at);
    Defeat();
    Destroy(gameObject(), 4);
    burnStarted = true;
  }
  if (other->CompareTag("Bomb")) {
    Destroy(other, 1);
    Destroy(gameObject(), 1);
    Defeat();
    Effect(&GameManager::blastEffect, at);
    burnStarted = true;
  }
}

// May be called several times for one gas cloud. Burn and the delayed DestroySelf depend on
// burnStarted being false, so they come before it is set; the Burn inside Defeat then returns at
// once. An enemy already burning from lava keeps its earlier removal time.
void Enemy::GasKill() {
  Burn();
  if (!burnStarted) Invoke("DestroySelf", 1, [this] { DestroySelf(); });
  burnStarted = true;
  Defeat();
}

// Only poison gas hurts: other effects may collide with the enemy too.
void Enemy::OnParticleCollision(GameObject* other) {
  if (!other || !other->GetComponent<GasPoison>()) return;
  gasObj = other;
  // In this mode each collision call counts as one hit, whatever the number of particles, and
  // kDeadlyHits of them kill. Otherwise the first particle found near a contact point is enough.
  if (normalHitEnabled) {
    ++hits;
    if (hits >= kDeadlyHits) GasKill();
    return;
  }
  auto* gas = other->GetComponent<ParticleSystem>();
  if (!gas) return;
  std::vector<ParticleCollisionEvent> events;
  gas->GetCollisionEvents(gameObject(), events);
  std::vector<Particle> live;
  for (const ParticleCollisionEvent& e : events) {
    if (e.intersection == Vector3::zero()) continue;
    // Read afresh for each event, since an earlier one may have changed the particles. The break
    // limits each event to one used particle.
    gas->GetParticles(live);
    for (Particle& p : live) {
      if (Vector3::Distance(p.position, e.intersection) >= kGasReach) continue;
      // The particle that got through is used up.
      p.remainingLifetime = -1;
      gas->SetParticles(live);
      ++hits;
      GasKill();
      break;
    }
  }
}

void Enemy::DestroySelf() {
  if (GameObject* g = gasObj.get())
    if (auto* poison = g->GetComponent<GasPoison>(); poison && g->activeInHierarchy())
      poison->StartCoroutine(poison->DestroyGradually());
  Destroy(gameObject());
}

void Enemy::Reflect(Fields<Enemy>& f) {
  f("pinLinked", &Enemy::pinLinked)("normal", &Enemy::normal)("sad", &Enemy::sad)("burnClr", &Enemy::burnClr)(
      "normalHitEnabled", &Enemy::normalHitEnabled);
}

void Enemy::Actions(engine::Actions<Enemy>& a) { a("DestroySelf", &Enemy::DestroySelf); }
