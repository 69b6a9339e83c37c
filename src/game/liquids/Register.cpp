/*
 * Ties the liquid component classes to the names they are registered under, and resets the
 * counters that the two trigger classes keep in static storage.
 */
#include "game/liquids/Register.h"

#include "engine/core/Reflect.h"
#include "game/liquids/GasPoison.h"
#include "game/liquids/LavaDestroyer.h"
#include "game/liquids/LavaParticle.h"
#include "game/liquids/PipeConnector.h"
#include "game/liquids/WaterCollision.h"
#include "game/liquids/WaterCreator.h"
#include "game/liquids/WaterTrigger.h"
#include "game/liquids/WaterTriggerBase.h"

using engine::ComponentRegistry;

void RegisterLiquidsComponents() {
  ComponentRegistry::Add<WaterCreator>("WaterCreator");
  ComponentRegistry::Add<WaterCollision>("WaterCollision");
  ComponentRegistry::Add<LavaParticle>("LavaParticle");
  ComponentRegistry::Add<LavaDestroyer>("LavaDestroyer");
  ComponentRegistry::Add<GasPoison>("GasPoison");
  ComponentRegistry::Add<PipeConnector>("PipeConnector");
  ComponentRegistry::Add<WaterTrigger>("WaterTrigger");
  ComponentRegistry::Add<WaterTriggerBase>("WaterTriggerBase");
}

// Those counts outlive any one object, so a new level's objects don't clear them.
// WaterTriggerBase's water total goes back to 10, not 0.
void ResetLiquidsStatics() {
  WaterTrigger::ResetStatics();
  WaterTriggerBase::ResetStatics();
}
