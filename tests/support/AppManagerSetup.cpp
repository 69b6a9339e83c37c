/*
 * Puts the ad controller and the ad manager on one object that outlives scene loads, sets the
 * rotation and menu flag, and only then requests the first rewarded video.
 */
#include "support/AppManagerSetup.h"

#include "app/AdController.h"
#include "app/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace testing_support {

AdManager* AddAppManagerWithVideos() {
  engine::GameObject* app = engine::GameObject::Create("AppManager");
  engine::DontDestroyOnLoad(app);
  app->AddComponent<AdController>();
  AdManager* am = app->AddComponent<AdManager>();
  am->RotationVideoAdsList = {AdController::kAdmob};
  am->IsMenuLoaded = true;
  am->RequestRewardVideo();  // as the first page report does
  return am;
}

}  // namespace testing_support
