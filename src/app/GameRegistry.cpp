/*
 * Gathers the folders' own register and reset functions into one call each. A new folder needs a
 * line in both lists, or its types stay unknown to scenes and its statics carry over into the next
 * run.
 */
#include "app/GameRegistry.h"

#include "assets/GameAssets.h"
#include "engine/EngineRegistry.h"
#include "engine/physics/Physics2D.h"

void RegisterGameComponents() {
  static bool done = false;
  // ResetGameStatics leaves `done` set, so registration is not repeated between runs.
  if (done) return;
  done = true;
  engine::RegisterEngineComponents();
  RegisterGameAssets();
  RegisterLevelsComponents();
  RegisterMechanismsComponents();
  RegisterLiquidsComponents();
  RegisterActorsComponents();
  RegisterGameUiComponents();
  RegisterCollectionComponents();
  RegisterRewardsComponents();
  RegisterAppComponents();
  RegisterConfigComponents();
}

void ResetGameStatics() {
  ResetLevelsStatics();
  ResetMechanismsStatics();
  ResetLiquidsStatics();
  ResetActorsStatics();
  ResetGameUiStatics();
  ResetCollectionStatics();
  ResetRewardsStatics();
  ResetAppStatics();
  ResetConfigStatics();
  // The physics layer switches also last exactly as long as the process.
  engine::Physics2D::ResetIgnoredLayerCollisions();
}
