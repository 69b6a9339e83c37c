/*
 * Turns touches and gas hits into a lost level through the level controller, and changes the
 * fish's looks on request. OnEnable gathers the renderers that AlphaFish and Burn work on, so
 * neither shows anything before it has run. Touches count only while gameActive is set; gas keeps
 * its own running count.
 */
#include "game/actors/Fish.h"

#include <string>

#include "base/GameLayers.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/GameManager.h"
#include "game/liquids/GasPoison.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

// The tag or either name part is enough, and the name part may sit anywhere, so "BigBoss2" counts
// without the tag.
bool IsEnemy(const GameObject* g) {
  const std::string& n = g->name();
  return g->CompareTag("Enemy") || n.find("Octo") != std::string::npos || n.find("Boss") != std::string::npos;
}
}  // namespace

void Fish::OnEnable() {
  Tween::Kill(gameObject(), false);
  std::vector<SpriteRenderer*> found;
  gameObject()->GetComponentsInChildren<SpriteRenderer>(found, true);
  bodies.assign(found.begin(), found.end());
  if (Collider2D* c = secondaryCollider.get()) c->setEnabled(false);
}

void Fish::AlphaFish(float val) {
  for (auto& b : bodies)
    if (SpriteRenderer* r = b.get()) {
      Color c = r->color();
      c.a = val;
      r->setColor(c);
    }
}

void Fish::EnableSecondCollider() {
  if (Collider2D* c = secondaryCollider.get()) c->setEnabled(true);
}

void Fish::Burn() {
  // Burn only reads this flag. Callers set it after the call, because setting it first would make
  // Burn return before any tween starts.
  if (burnStarted) return;
  for (auto& b : bodies)
    if (SpriteRenderer* r = b.get()) Tween::ColorTo(r, burnClr, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
}

void Fish::OnCollisionEnter2D(const Collision2D& c) {
  if (!GameManager::gameActive) return;
  GameObject* other = c.gameObject;
  GameManager* gm = GameManager::Instance.get();
  if (!other || !gm) return;
  Vector3 at = other->transform()->position();
  if (other->layer() == GameLayers::lava) {
    // Lava only scorches the fish; it loses a level through the collection area.
    GameManager::SpawnEffect(gm->lavaEffect, at);
  } else if (IsEnemy(other)) {
    GameManager::SpawnEffect(gm->lavaEffect, at);
    gm->LevelFail();
  } else if (other->CompareTag("Bomb")) {
    Destroy(other, 1);
    Destroy(gameObject(), 1);
    // Older tweens are killed before Burn starts its own, so the burn is not among those stopped.
    Tween::Kill(gameObject(), false);
    Burn();
    GameManager::SpawnEffect(gm->blastEffect, at);
    burnStarted = true;
    gm->LevelFail();
  }
}

// Gas counts whether or not the level is still being played: gas that reaches a fish after
// the win still kills it. Only gas systems count; other effects may collide too.
void Fish::OnParticleCollision(GameObject* other) {
  if (!other || !other->GetComponent<GasPoison>()) return;
  ++hits;
  // With the limit at 5, hits one to four only count and the fifth goes on. Later hits get past
  // this line too, but burnStarted keeps them from failing the level again.
  if (hits < kDeadlyGasHits) return;
  if (!burnStarted)
    if (GameManager* gm = GameManager::Instance.get()) {
      gm->LevelFail();
      gm->MakeFishVerySad();
    }
  Burn();
  burnStarted = true;
}

void Fish::Reflect(Fields<Fish>& f) { f("secondaryCollider", &Fish::secondaryCollider)("burnClr", &Fish::burnClr); }
