#include "app/GameRegistry.h"
#include "engine/core/Reflect.h"
#include "game/actors/Fish.h"
#include "game/actors/FishesHandler.h"
#include "game/actors/MoodSprite.h"

using engine::ComponentRegistry;

void RegisterActorsComponents() {
  ComponentRegistry::Add<Fish>("Fish");
  ComponentRegistry::Add<FishesHandler>("FishesHandler");
  ComponentRegistry::Add<MoodSprite>("MoodSprite");
}

void ResetActorsStatics() { FishesHandler::ResetStatics(); }
