/*
 * Destroys any object on the lava layer that enters the trigger, leaving the contact effect where
 * it was. Without a GameManager the drop still goes, only without the effect.
 */
#include "game/liquids/LavaDestroyer.h"

#include "base/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/GameManager.h"

using namespace engine;
using BaseGame::GameManager;

void LavaDestroyer::OnTriggerEnter2D(Collider2D* other) {
  GameObject* drop = other ? other->gameObject() : nullptr;
  if (!drop || drop->layer() != GameLayers::lava) return;
  if (GameManager* gm = GameManager::Instance.get())
    GameManager::SpawnEffect(gm->lavaWaterContactEffect, drop->transform()->position());
  Destroy(drop);
}
