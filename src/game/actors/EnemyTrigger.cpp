/*
 * Spawns the lava effect at an object with "Boss" in its name and fails the level; the latch is
 * set only after a controller is found, so an entry without one uses nothing up.
 */
#include "game/actors/EnemyTrigger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/GameManager.h"

using namespace engine;
using BaseGame::GameManager;

void EnemyTrigger::OnTriggerEnter2D(Collider2D* other) {
  if (!other || *failed_) return;
  GameObject* go = other->gameObject();
  if (go->name().find("Boss") == std::string::npos) return;
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  failed_ = true;
  GameManager::SpawnEffect(gm->lavaEffect, go->transform()->position());
  gm->LevelFail();
}
