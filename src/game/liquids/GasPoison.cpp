/*
 * Makes the level's fish kinematic at Start if freezeFish is set, so that forces no longer move
 * it. The manager's fish is read just once, so it must be set by then.
 */
#include "game/liquids/GasPoison.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actors/Fish.h"
#include "game/levels/GameManager.h"

using namespace engine;
using BaseGame::GameManager;

void GasPoison::Start() {
  if (!freezeFish) return;
  GameManager* gm = GameManager::Instance.get();
  Fish* fish = gm ? gm->fish.get() : nullptr;
  if (Rigidbody2D* body = fish ? fish->GetComponent<Rigidbody2D>() : nullptr) body->setIsKinematic(true);
}

Routine GasPoison::DestroyGradually() {
  co_await WaitForSeconds(1);
  Destroy(gameObject());
}
