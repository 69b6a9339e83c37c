/*
 * Puts the set-up and the reset of all the game's folders behind two calls. Registration runs once
 * per process, while the reset may run before each new session. A new folder with component types
 * needs a line in the first list, and one with statics needs a line in the second, or its values
 * carry over into the next run.
 */
#include "registry/GameRegistry.h"

#include "app/Register.h"
#include "assets/GameAssets.h"
#include "base/Register.h"
#include "collection/Register.h"
#include "config/Register.h"
#include "engine/EngineRegistry.h"
#include "engine/physics/Physics2D.h"
#include "game/actors/Register.h"
#include "game/levels/Register.h"
#include "game/liquids/Register.h"
#include "game/mechanisms/Register.h"
#include "rewards/Register.h"
#include "services/Register.h"
#include "sound/Register.h"
#include "ui/Register.h"

void RegisterGameComponents() {
  // ResetGameStatics does not touch this flag, so calling this again after a reset registers
  // nothing a second time.
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterEngineComponents();
  RegisterGameAssets();
  RegisterSoundComponents();
  RegisterBaseComponents();
  RegisterLevelsComponents();
  RegisterMechanismsComponents();
  RegisterLiquidsComponents();
  RegisterActorsComponents();
  RegisterRewardsComponents();
  RegisterCollectionComponents();
  RegisterGameUiComponents();
  RegisterAppComponents();
  RegisterConfigComponents();
  RegisterServicesComponents();
}

void ResetGameStatics() {
  ResetSoundStatics();
  ResetBaseStatics();
  ResetLevelsStatics();
  ResetMechanismsStatics();
  ResetLiquidsStatics();
  ResetActorsStatics();
  ResetRewardsStatics();
  ResetCollectionStatics();
  ResetGameUiStatics();
  ResetAppStatics();
  ResetConfigStatics();
  ResetServicesStatics();
  // The physics layer switches also last exactly as long as the process.
  engine::Physics2D::ResetIgnoredLayerCollisions();
}
