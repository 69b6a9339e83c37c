#include "game/actors/Bomb.h"

#include "base/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/GameManager.h"

using namespace engine;
using BaseGame::GameManager;

namespace {}

// Each bomb of a pair hears the contact, so each destroys both and puts a blast on the other.
void Bomb::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  if (other->CompareTag("Bomb") && selfBlastEnable && !*blasted_) {
    blasted_ = true;
    Destroy(other, kBlastDelay);
    Destroy(gameObject(), kBlastDelay);
    if (GameManager* gm = GameManager::Instance.get())
      GameManager::SpawnEffect(gm->blastEffect, other->transform()->position());
  }
  if (other->layer() == GameLayers::lava) Destroy(other);
}
