/*
 * Registers the actor components under the string names they are looked up by, and resets the
 * actors' static state. A name is separate from its class, so changing the string changes what a
 * lookup must ask for.
 */
#include "game/actors/Register.h"

#include "engine/core/Reflect.h"
#include "game/actors/Bomb.h"
#include "game/actors/ChestHandler.h"
#include "game/actors/ChestSelection.h"
#include "game/actors/Enemy.h"
#include "game/actors/EnemyTrigger.h"
#include "game/actors/Fish.h"
#include "game/actors/FishesHandler.h"
#include "game/actors/MoodSprite.h"
#include "game/actors/Stone.h"
#include "game/actors/Wood.h"

using engine::ComponentRegistry;

void RegisterActorsComponents() {
  ComponentRegistry::Add<Fish>("Fish");
  ComponentRegistry::Add<FishesHandler>("FishesHandler");
  ComponentRegistry::Add<MoodSprite>("MoodSprite");
  ComponentRegistry::Add<Enemy>("Enemy");
  ComponentRegistry::Add<EnemyTrigger>("EnemyTrigger");
  ComponentRegistry::Add<Stone>("Stone");
  ComponentRegistry::Add<Wood>("Wood");
  ComponentRegistry::Add<Bomb>("Bomb");
  ComponentRegistry::Add<ChestHandler>("ChestHandler");
  ComponentRegistry::Add<ChestSelection>("ChestSelection");
}

// The selected fish is static and outlives the scene's objects; this puts it back to index 0.
void ResetActorsStatics() { FishesHandler::ResetStatics(); }
